// The line reader: whole lines of a DOS text stream, wherever the blocks end.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "in_memory.h"
#include "line_reader.h"
#include "memory_stream.h"

using namespace listing;
using testing_support::block_sizes;
using testing_support::FailingInput;
using testing_support::failing_source;
using Lines = std::vector<std::string>;

namespace {

// Each text is copied into a string before line is used again, so the list does not depend on what
// the reader does with its buffer afterwards. The extra read after the loop checks that the end
// stays the end.
Lines read_all(std::string_view input, std::size_t block_size, bool read_ahead = false,
               input_state* final_state = nullptr) {
    MemoryInput in{input};
    LineReader reader(memory_source(in), block_size, read_ahead);
    Lines lines;
    Line line;
    while (reader.read_chunk(line)) lines.emplace_back(line.text());
    EXPECT_FALSE(reader.read_chunk(line)) << "the end is reported for good";
    if (final_state) *final_state = reader.state();
    return lines;
}

}  // namespace

TEST(LineReader, TextStreamRulesAtEveryBlockBoundary) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string input;
        Lines lines;
    };
    // Inputs with a NUL need the s suffix, as a plain literal would be cut there on its way into
    // std::string. The literals after \x1A are split because a and c are hex digits and would join
    // the escape. A NUL hides only the rest of its own line, so "ab\0cd\nef\n" gives ab and ef,
    // while Ctrl-Z drops all that follows.
    const Case cases[] = {
        {"empty input", "", {}},
        {"lines", "a\nbc\n", {"a", "bc"}},
        {"last line without LF", "a\nbc", {"a", "bc"}},
        {"empty lines", "\n\n", {"", ""}},
        {"CRLF", "a\r\nbc\r\n\r\n", {"a", "bc", ""}},
        {"lone CR stays", "a\rb\n\r", {"a\rb", "\r"}},
        {"only the CR before the LF goes", "a\r\r\n", {"a\r"}},
        {"Ctrl-Z ends the input", "a\nb\x1A" "c\nd\n", {"a", "b"}},
        {"Ctrl-Z first", "\x1A" "abc\n", {}},
        {"CR before Ctrl-Z stays", "a\r\x1A\n", {"a\r"}},
        {"NUL ends the text", "ab\0cd\nef\n"s, {"ab", "ef"}},
        {"NUL first", "\0\nx"s, {"", "x"}},
        {"NUL at the end", "a\0"s, {"a"}},
        {"NULs on many lines", "a\0b\0c\nd\ne\0\n\0\0\n"s, {"a", "d", "e", ""}},
        {"NUL before CRLF", "a\0\r\nb\r\n"s, {"a", "b"}},
        {"line of 300", std::string(300, 'x') + "\nend\n", {std::string(300, 'x'), "end"}},
        {"line of 100000", std::string(100000, 'y') + "\r\n", {std::string(100000, 'y')}},
        {"NUL in a long line", std::string(200000, 'z') + "\0tail\nnext"s, {std::string(200000, 'z'), "next"}},
    };
    for (const auto& c : cases) {
        for (bool read_ahead : {false, true}) {
            for (std::size_t block : block_sizes) {
                // Only the read-ahead run is skipped; the plain run has already covered this input
                // at this block size.
                if (read_ahead && !testing_support::worth_reading_ahead(c.input, block)) continue;
                input_state state;
                EXPECT_EQ(read_all(c.input, block, read_ahead, &state), c.lines)
                    << c.what << ", block " << block << (read_ahead ? ", read ahead" : "");
                EXPECT_EQ(state, input_state::ended) << c.what;
            }
        }
    }
}

TEST(LineReader, ReadingAheadGivesTheSameLines) {
    // Lines of many lengths, some longer than a block, with CRs and NULs:
    // read ahead, the blocks wrap to the front of the buffer with all sorts
    // of unfinished lines before them.
    std::string input;
    // The fixed start value gives the same input on each run. next takes the bits from 33 up,
    // because the low bits of such a generator repeat after short periods.
    std::uint64_t state = 12345;
    auto next = [&state](unsigned n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state >> 33) % n);
    };
    // The array ends in two NULs, the written one and the literal's own. sizeof gives 16, so
    // next(15) picks indexes 0 to 14 and reaches the written NUL at 14.
    const char bytes[] = "abpr cl\tva:gl\r\0";
    for (int line = 0; line < 2000; ++line) {
        const unsigned length = next(8) == 0 ? next(700) : next(70);
        for (unsigned i = 0; i < length; ++i) input += bytes[next(sizeof bytes - 1)];
        input += next(4) == 0 ? "\r\n" : "\n";
    }
    for (std::size_t block : {65, 100, 128, 200, 333, 1000, 4096}) {
        EXPECT_EQ(read_all(input, block, true), read_all(input, block)) << "block " << block;
    }
}

TEST(LineReader, ReadErrorEndsTheInputAndDropsTheUnfinishedLine) {
    for (bool read_ahead : {false, true}) {
        for (std::size_t block : block_sizes) {
            // The last piece has no LF. At a regular end it would count as a line; after an error
            // it must not, since its rest was never read.
            FailingInput f{{"first\nsecond\nunfinish"}, EIO};
            LineReader reader(failing_source(f), block, read_ahead);
            Lines lines;
            for (Line line; reader.read_chunk(line);) lines.emplace_back(line.text());
            EXPECT_EQ(lines, (Lines{"first", "second"})) << "block " << block << (read_ahead ? ", read ahead" : "");
            EXPECT_EQ(reader.state(), input_state::read_failed);
            EXPECT_EQ(reader.error(), EIO);
        }
    }
}

TEST(LineReader, ZeroBlockSizeReadsByteByByte) {
    // Even with a block size of 0 the reader must get on through the input and still join the CR
    // to its LF.
    EXPECT_EQ(read_all("a\r\nb", 0), (Lines{"a", "b"}));
}
