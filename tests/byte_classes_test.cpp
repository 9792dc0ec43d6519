// The reader's byte class index, and the scans that use it: they must agree
// with the plain byte-at-a-time forms on any bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "listing_reader.h"
#include "kernel_check.h"
#include "memory_stream.h"

using namespace listing;

namespace {

struct Random {
    std::uint64_t state = 88172645463325252ull;
    unsigned next(unsigned n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % n);
    }
};

}  // namespace

TEST(ByteClasses, KernelAgreesWithPortableForm) { testing_support::expect_same_as_portable(classify_bytes); }

TEST(ByteClasses, PortableFormMarksExactlyTheClassMembers) {
    std::string data;
    for (int i = 0; i < 256; ++i) data += static_cast<char>(i);
    data += '\0';
    testing_support::IndexStorage index(4);
    classify_bytes_portable(data.data(), 4, index.index());
    auto marked = [&](byte_class c, int b) { return (index.bits(c, b / 64) >> (b % 64)) & 1; };
    for (int b = 0; b < 256; ++b) {
        const char ch = static_cast<char>(b);
        EXPECT_EQ(marked(line_end_class, b), ch == '\n') << b;
        EXPECT_EQ(marked(name_end_class, b), name_separators.contains(ch)) << b;
        EXPECT_EQ(marked(description_end_class, b), description_separators.contains(ch)) << b;
    }
}

TEST(ByteClasses, PhraseClassesMarkTheFirstOfTheirTwoBytes) {
    std::string data = "xprclvaglpXgl p rPRglgl";
    data.resize(64 * 2, '\0');
    testing_support::IndexStorage index(2);
    classify_bytes_portable(data.data(), 2, index.index());
    EXPECT_EQ(index.bits(procedure_class, 0), 1u << 1);
    EXPECT_EQ(index.bits(class_class, 0), 1u << 3);
    EXPECT_EQ(index.bits(variable_class, 0), 1u << 5);
    EXPECT_EQ(index.bits(global_class, 0), (1u << 7) | (1u << 11) | (1u << 19) | (1u << 21));
    // A pair across two words is marked in the first.
    data[63] = 'p';
    data[64] = 'r';
    classify_bytes_portable(data.data(), 2, index.index());
    EXPECT_EQ(index.bits(procedure_class, 0), (1u << 1) | (std::uint64_t{1} << 63));
}

TEST(IndexedScans, AgreeWithByteLoops) {
    // Lines rich in separators and phrase pieces, and long enough to cross
    // index words, read through the reader so that they carry its index.
    const std::string pieces[] = {" ", "\t", ":", ",", "\r", "\v", "x", "foo", "p", "c", "v", "g",
                                  "procedure at ", "class at ", "variable at ", "global entry",
                                  "procedure at", "1A0", "glob", std::string(70, 'y')};
    Random r;
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        const unsigned count = r.next(12);
        for (unsigned k = 0; k < count; ++k) input += pieces[r.next(std::size(pieces))];
        input += '\n';
    }
    // Read ahead in blocks of 100, the index is made in pieces on two
    // threads, and blocks wrap to the front of the buffer.
    for (const bool read_ahead : {false, true}) {
        MemoryInput in{input};
        LineReader reader(memory_source(in), read_ahead ? 100 : 7, read_ahead);
        const IndexedPhrase phrases[] = {procedure_at, class_at, variable_at, global_entry};
        int lines = 0;
        for (Line line; reader.read_chunk(line); ++lines) {
            const std::string_view text = line.text();
            const SymbolLine fast = split_symbol_line(line), slow = split_symbol_line(text);
            ASSERT_EQ(fast.name, slow.name) << text;
            ASSERT_EQ(fast.description, slow.description) << text;
            if (!fast.name.empty()) {
                ASSERT_EQ(fast.name.data(), slow.name.data());
            }
            for (const IndexedPhrase& phrase : phrases) {
                for (std::size_t from : {std::size_t{0}, text.size() / 3, text.size()}) {
                    const std::string_view part = text.substr(from, text.size() - from - (from > 0 ? 1 : 0));
                    ASSERT_EQ(find_phrase(line, part, phrase), find_phrase(part, phrase.text)) << text << " / " << phrase.text;
                }
            }
        }
        EXPECT_EQ(lines, 3000);
    }
}
