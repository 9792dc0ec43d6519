// The reader's byte class index: what the kernels mark, and the indexed
// scans that use it, which must agree with the byte loops on any bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bytewise_split.h"
#include "code_data_filter.h"
#include "entry_filter.h"
#include "index_storage.h"
#include "kernels.h"
#include "listing_reader.h"
#include "platform/memory_stream.h"
#include "random.h"
#include "read/index_kernels.h"

using namespace listing;
using testing_support::IndexStorage;

TEST(ByteClasses, ASplitEndsItsFieldsAtTheSeparatorsAndNowhereElse) {
    // What the index marks, as the fields see it: with each byte b inside
    // a symbol line's name and inside its description, the name ends at b
    // exactly when b is a name separator, and the description exactly when
    // b is a description separator. NUL and Ctrl-Z end the line's text, and
    // LF the line, wherever they stand: they are left out.
    for (int b = 1; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        if (byte == '\n' || byte == ctrl_z) continue;
        const std::string line = std::string("na") + byte + "me:\tdes" + byte + "cription\n";
        MemoryInput in{line};
        LineReader reader(memory_source(in), 64, index_classes<all_phrases>());
        Line read;
        ASSERT_TRUE(reader.read_chunk(read)) << b;
        const SymbolLine symbol = split_symbol_line(read);
        const bool name_ends = name_separators.contains(byte), description_ends = description_separators.contains(byte);
        EXPECT_EQ(symbol.name.view(), name_ends ? std::string("na") : std::string("na") + byte + "me") << b;
        if (!name_ends) {
            EXPECT_EQ(symbol.description.text(),
                      description_ends ? std::string("des") : std::string("des") + byte + "cription")
                << b;
        }
    }
}

TEST(ByteClasses, PortableKernelMarksExactlyTheClassMembers) {
    std::string data;
    for (int i = 0; i < 256; ++i) data += static_cast<char>(i);
    data += '\0';
    IndexStorage index(4);
    EXPECT_TRUE(index_block_portable<all_phrases>(data.data(), 0, 4, index.index));
    for (int b = 0; b < 256; ++b) {
        const char ch = static_cast<char>(b);
        EXPECT_EQ(index.marked(line_end_class, b), ch == '\n') << b;
        // No LF stands inside a line, so the field classes leave it out.
        EXPECT_EQ(index.marked(name_end_class, b), ch == ' ' || ch == '\t' || ch == ':' || ch == '\r') << b;
        EXPECT_EQ(index.marked(description_end_class, b), ch == '\t' || ch == '\r') << b;
    }
}

TEST(ByteClasses, KernelsTellWhetherANulOrACtrlZStands) {
    // Every kernel, at every place of three words: true for a NUL or a
    // Ctrl-Z, false for any other byte.
    std::string data(64 * 3 + 1, 'x');
    for (const testing_support::Kernel& family : testing_support::usable_kernels()) {
        const IndexKernel kernel = family.kernel;
        IndexStorage index(3);
        EXPECT_FALSE(kernel(data.data(), 0, 3, index.index)) << family.name;
        for (std::size_t at = 0; at < 64 * 3; ++at) {
            for (const char b : {'\0', '\x1A', '\x1B', '\x19', '\n', '\xFF'}) {
                std::string with = data;
                with[at] = b;
                EXPECT_EQ(kernel(with.data(), 0, 3, index.index), b == '\0' || b == '\x1A')
                    << family.name << ", byte " << int{static_cast<unsigned char>(b)} << " at " << at;
                // Only the words made count.
                EXPECT_EQ(kernel(with.data(), at / 64 == 0 ? 1 : 0, at / 64 == 0 ? 3 : at / 64, index.index), false)
                    << family.name << " at " << at;
            }
        }
    }
}

TEST(ByteClasses, PhraseClassesMarkTheFirstOfTheirTwoBytes) {
    std::string data = "xprclvaglpXgl p rPRglgl";
    data.resize(64 * 2, '\0');
    IndexStorage index(2);
    index_block_portable<all_phrases>(data.data(), 0, 2, index.index);
    EXPECT_EQ(index.bits(class_of(procedure_at), 0), 1u << 1);
    EXPECT_EQ(index.bits(class_of(class_at), 0), 1u << 3);
    EXPECT_EQ(index.bits(class_of(variable_at), 0), 1u << 5);
    EXPECT_EQ(index.bits(class_of(global_entry), 0), (1u << 7) | (1u << 11) | (1u << 19) | (1u << 21));
    // A pair across two words is marked in the first.
    data[63] = 'p';
    data[64] = 'r';
    index_block_portable<all_phrases>(data.data(), 0, 2, index.index);
    EXPECT_EQ(index.bits(class_of(procedure_at), 0), (1u << 1) | (std::uint64_t{1} << 63));
}

namespace testing_support {
inline void PrintTo(const Kernel& kernel, std::ostream* os) { *os << kernel.name; }
}  // namespace testing_support

namespace {

// Every kernel that this processor can run, named in the test's name.
class EveryKernel : public ::testing::TestWithParam<testing_support::Kernel> {};

}  // namespace

TEST_P(EveryKernel, MarksWhatThePortableLoopMarks) {
    // Every byte value at many positions, then random text dense in
    // separators and in the first bytes of phrases.
    std::string data;
    for (int i = 0; i < 64 * 16; ++i) data += static_cast<char>(i * 7 + i / 256);
    testing_support::Random r;
    const char pieces[] = "prclvaglpcvgrla\n\r\t :x,";
    for (unsigned i = 0; i < 64 * 64; ++i) data += pieces[r.next(sizeof pieces - 1)];
    const std::size_t words = data.size() / 64;
    data += 'l';  // the byte after the last word is read too
    IndexStorage reference(words);
    GetParam().reference(data.data(), 0, words, reference.index);
    // Made in two runs of words, as the reader makes them block by block.
    IndexStorage index(words);
    GetParam().kernel(data.data(), 0, 5, index.index);
    GetParam().kernel(data.data(), 5, words, index.index);
    for (std::size_t w = 0; w < words; ++w)
        for (unsigned c = 0; c < byte_class_count; ++c)
            ASSERT_EQ(index.bits(c, w), reference.bits(c, w)) << "word " << w << ", class " << c;
    // A class of a phrase that the rule does not look for is not made.
    for (unsigned c = 0; c < byte_class_count; ++c) {
        if (has_class(GetParam().phrases, c)) continue;
        for (std::size_t w = 0; w < words; ++w) ASSERT_EQ(index.bits(c, w), 0u) << "class " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, EveryKernel, ::testing::ValuesIn(testing_support::usable_kernels()),
                         [](const auto& info) { return info.param.name; });

TEST(IndexedScans, AgreeWithByteLoops) {
    // Lines rich in separators and phrase pieces, and long enough to cross
    // index words, read through the reader so that they carry its index.
    const std::string pieces[] = {" ", "\t", ":", ",", "\r", "\v", "x", "foo", "p", "c", "v", "g",
                                  "procedure at ", "class at ", "variable at ", "global entry",
                                  "procedure at", "1A0", "glob", std::string(70, 'y')};
    testing_support::Random r;
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        const unsigned count = r.next(12);
        for (unsigned k = 0; k < count; ++k) input += pieces[r.next(std::size(pieces))];
        input += '\n';
    }
    MemoryInput in{input};
    LineReader reader(memory_source(in), 7, index_classes<all_phrases>());
    int lines = 0;
    for (Line line; reader.read_chunk(line); ++lines) {
        const std::string_view text = line.text();
        const SymbolLine fast = split_symbol_line(line);
        const testing_support::SymbolFields slow = testing_support::split_symbol_line_bytewise(text);
        ASSERT_EQ(fast.name.view(), slow.name) << text;
        ASSERT_EQ(fast.description.text(), slow.description) << text;
        if (!slow.name.empty()) {
            ASSERT_EQ(fast.name.data(), slow.name.data());
        }
        for (unsigned p = 0; p < phrase_count; ++p) {
            const auto ph = static_cast<phrase>(p);
            const bool pair_anywhere = text.find(text_of(ph).substr(0, 2)) != std::string_view::npos;
            ASSERT_EQ(line.may_hold(ph), pair_anywhere) << text << " / " << text_of(ph);
            for (std::size_t from : {std::size_t{0}, slow.description.size() / 3, slow.description.size()}) {
                const std::string_view part = slow.description.substr(from);
                ASSERT_EQ(fast.description.rest_from(from).find_phrase(ph),
                          testing_support::find_phrase_bytewise(part, text_of(ph)))
                    << text << " / " << text_of(ph);
            }
        }
    }
    EXPECT_EQ(lines, 3000);
}
