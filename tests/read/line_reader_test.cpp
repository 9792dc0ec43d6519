// The line reader: whole lines of a DOS text stream, wherever the blocks end.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "bytewise_split.h"
#include "fields/fields.h"
#include "in_memory.h"
#include "read/index_kernels.h"
#include "read/line_reader.h"
#include "platform/memory_stream.h"
#include "random.h"

using namespace listing;
using testing_support::block_sizes;
using testing_support::FailingInput;
using testing_support::failing_source;
using Lines = std::vector<std::string>;

namespace {

// Both ways of laying out the reader's memory.
constexpr reader_blocks layouts[] = {reader_blocks::separate_blocks, reader_blocks::one_block};

// Reads the whole input through one fresh reader and copies each line's text, because the next
// read_chunk fills the same Line again. The two pointers are optional outputs. They are filled
// after the end has been reported twice, so a state that changed on the second call would show as
// well.
Lines read_all(std::string_view input, std::size_t block_size, input_state* final_state = nullptr,
               listing::input_encoding* start = nullptr, reader_blocks blocks = reader_blocks::separate_blocks) {
    MemoryInput in{input};
    LineReader reader(memory_source(in), block_size, index_classes<all_phrases>(), blocks);
    Lines lines;
    Line line;
    while (reader.read_chunk(line)) lines.emplace_back(line.text());
    EXPECT_FALSE(reader.read_chunk(line)) << "the end is reported for good";
    if (final_state) *final_state = reader.state();
    if (start) *start = reader.encoding();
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
    // Inputs with a NUL inside need the s suffix: without it "ab\0cd" would stop at the NUL and
    // the case would test "ab". A literal is split behind \x1A where a hex digit follows, since
    // the escape would take that digit in: "\x1Ac" is one escape too large for a char, not Ctrl-Z
    // and a c. A CR goes only when an LF stands right behind it, so "a\r\r\n" keeps its first CR.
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
        {"Ctrl-Z in a long line", std::string(1000, 'z') + "\x1A" + std::string(1000, 'y') + "\n",
         {std::string(1000, 'z')}},
    };
    for (const auto& c : cases) {
        for (std::size_t block : block_sizes) {
            for (const reader_blocks blocks : layouts) {
                input_state state;
                EXPECT_EQ(read_all(c.input, block, &state, nullptr, blocks), c.lines)
                    << c.what << ", block " << block << ", layout " << static_cast<int>(blocks);
                // Ctrl-Z, the plain end of the data and a last line without LF all leave the same
                // state, so it does not tell a caller which of them ended the text.
                EXPECT_EQ(state, input_state::ended) << c.what;
            }
        }
    }
}

TEST(LineReader, ByteOrderMarksAtTheStartAtEveryBlockBoundary) {
    using namespace std::string_literals;
    using listing::input_encoding;
    struct Case {
        const char* what;
        std::string input;
        Lines lines;
        input_state state;
        // Cases of byte text leave this at its default, which the check below takes as "not
        // refused" and not as an exact value.
        input_encoding start = input_encoding::text;
    };
    // The fourth byte can change the mark: FF FE 00 is a UTF-16 mark and a NUL, FF FE 00 00 a
    // UTF-32 mark. Wide text gives no lines and stops in wide_text. In 00 00 FE x no mark is
    // complete, so the bytes are ordinary text: the NUL at offset 0 ends the text of the first
    // line, and one empty line comes out.
    const Case cases[] = {
        {"UTF-8 mark dropped", "\xEF\xBB\xBF" "a\nb", {"a", "b"}, input_state::ended},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", {}, input_state::ended},
        {"UTF-8 mark and CR LF", "\xEF\xBB\xBF\r\nx", {"", "x"}, input_state::ended},
        {"only one mark dropped", "\xEF\xBB\xBF\xEF\xBB\xBF" "a", {"\xEF\xBB\xBF" "a"}, input_state::ended},
        {"a mark only at the start", "a\n\xEF\xBB\xBF\n\xFF\xFE\n", {"a", "\xEF\xBB\xBF", "\xFF\xFE"}, input_state::ended},
        {"part of a mark", "\xEF\xBBx\n", {"\xEF\xBBx"}, input_state::ended},
        {"part of a mark, then the end", "\xEF\xBB", {"\xEF\xBB"}, input_state::ended},
        {"lone FF", "\xFF", {"\xFF"}, input_state::ended},
        {"FE and a line end", "\xFE\n", {"\xFE"}, input_state::ended},
        {"Ctrl-Z before a mark", "\x1A\xFF\xFE", {}, input_state::ended},
        {"UTF-16 little-endian", "\xFF\xFEp\0r\0\n\0"s, {}, input_state::wide_text, input_encoding::utf16_mark},
        {"UTF-16 big-endian", "\xFE\xFF\0p\0r\0\n"s, {}, input_state::wide_text, input_encoding::utf16_mark},
        {"UTF-16 mark alone", "\xFF\xFE", {}, input_state::wide_text, input_encoding::utf16_mark},
        {"UTF-16 mark and a NUL", "\xFF\xFE\0"s, {}, input_state::wide_text, input_encoding::utf16_mark},
        {"UTF-32 little-endian", "\xFF\xFE\0\0p\0\0\0\n\0\0\0"s, {}, input_state::wide_text, input_encoding::utf32_mark},
        {"UTF-32 big-endian", "\0\0\xFE\xFF\0\0\0p\0\0\0\n"s, {}, input_state::wide_text, input_encoding::utf32_mark},
        {"UTF-32 mark alone", "\xFF\xFE\0\0"s, {}, input_state::wide_text, input_encoding::utf32_mark},
        // A mark is its own bytes, whatever the one after it is.
        {"UTF-32 little-endian mark, then not a NUL", "\xFF\xFE\0\0x"s, {}, input_state::wide_text, input_encoding::utf32_mark},
        {"UTF-32 big-endian mark, then not a NUL", "\0\0\xFE\xFFx"s, {}, input_state::wide_text, input_encoding::utf32_mark},
        {"two NULs, then not FE FF", "\0\0\xFEx\n"s, {""}, input_state::ended},
    };
    for (const auto& c : cases) {
        for (std::size_t block : block_sizes) {
            // Neither variable has a value until read_all fills it through its pointer, so both
            // must be passed before the checks read them.
            input_state state;
            input_encoding start;
            EXPECT_EQ(read_all(c.input, block, &state, &start), c.lines) << c.what << ", block " << block;
            EXPECT_EQ(state, c.state) << c.what << ", block " << block;
            // A refused encoding must match exactly, since UTF-16 and UTF-32 are told apart. For
            // text that is read, any encoding that is not refused will do.
            if (is_refused(c.start)) EXPECT_EQ(start, c.start) << c.what << ", block " << block;
            else EXPECT_FALSE(is_refused(start)) << c.what << ", block " << block;
        }
    }
}

namespace {

// The text stream rules applied to the whole input at once.
Lines lines_of(std::string input) {
    // Ctrl-Z is cut off before the lines are split, so what stands in front of it becomes a last
    // line without LF: "a\r\x1A\n" turns into "a\r" and keeps its CR. Without a Ctrl-Z, find gives
    // npos and substr keeps the whole input.
    input = input.substr(0, input.find('\x1A'));
    Lines lines;
    std::size_t start = 0;
    // An LF at the very end starts no further line: for "a\n" start becomes 2, the size, and the
    // loop stops after one line.
    while (start < input.size()) {
        const std::size_t lf = input.find('\n', start);
        std::string line = input.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
        // The CR must go before the NUL cut below. In "a\r\0\n" the byte before the LF is the NUL,
        // so the CR stays and the line is "a\r"; cutting at the NUL first would bring the CR to
        // the end and lose it. The test for an empty line guards back(), which needs at least one
        // character.
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line.substr(0, line.find('\0')));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    return lines;
}

}  // namespace

namespace {

// What the index tells of a line, found by the index and by byte loops:
// its fields, and whether each phrase's first two bytes stand in it.
std::string indexed_facts(const Line& line) {
    const SymbolLine symbol = split_symbol_line(line);
    std::string facts = "[" + std::string(symbol.name.view()) + "][" + std::string(symbol.description.text()) + "]";
    // One digit for each phrase, in the order of the phrase numbers. bytewise_facts walks
    // phrase_table instead, so the two strings compare only while the table and the numbers keep
    // the same order.
    for (unsigned p = 0; p < phrase_count; ++p) facts += line.may_hold(static_cast<phrase>(p)) ? '1' : '0';
    return facts;
}

std::string bytewise_facts(std::string_view text) {
    const testing_support::SymbolFields symbol = testing_support::split_symbol_line_bytewise(text);
    std::string facts = "[" + std::string(symbol.name) + "][" + std::string(symbol.description) + "]";
    // Two bytes are enough for a '1', even where the rest of the phrase is missing: a phrase that
    // begins with "pr" is marked for the line "apr". The index has to agree in both directions,
    // with neither a missed pair nor one too many.
    for (std::string_view phrase : phrase_table) facts += text.find(phrase.substr(0, 2)) != std::string_view::npos ? '1' : '0';
    return facts;
}

}  // namespace

TEST(LineReader, LongAndShortLinesAtManyBlockSizes) {
    // Lines of many lengths, some longer than a block, with CRs and NULs:
    // the buffer grows, its index with it in either layout, and unfinished
    // lines of every length move to its front. Each line's text, its fields
    // and its phrases' places, as the index tells them, are those of the
    // line.
    std::string input;
    testing_support::Random r;
    // The array has 16 bytes: the 15 written ones, the NUL at their end among them, and the
    // terminator, which the "- 1" below leaves out. There is no LF and no Ctrl-Z here, so a drawn
    // byte can neither split a line nor end the input. The pairs pr, cl, va and gl can turn up by
    // chance, as at the start of procedure, class, variable and global.
    const char bytes[] = "abpr cl\tva:gl\r\0";
    for (int line = 0; line < 2000; ++line) {
        const unsigned length = r.next(8) == 0 ? r.next(700) : r.next(70);
        for (unsigned i = 0; i < length; ++i) input += bytes[r.next(sizeof bytes - 1)];
        input += r.next(4) == 0 ? "\r\n" : "\n";
    }
    const Lines expected = lines_of(input);
    // Each pass above adds exactly one LF, so the reference must find 2000 lines. A mistake in
    // lines_of stops the test here, before its result is used to judge the reader.
    ASSERT_EQ(expected.size(), 2000u);
    Lines expected_facts;
    // The facts come from the finished text, behind which the NUL's tail and the CR are gone. For
    // "ab\0pr" the index must therefore not report the pr, although those bytes stand in the
    // buffer.
    for (const std::string& line : expected) expected_facts.push_back(bytewise_facts(line));
    for (std::size_t block : {1, 7, 64, 65, 100, 128, 200, 333, 1000, 4096}) {
        for (const reader_blocks blocks : layouts) {
            MemoryInput in{input};
            LineReader reader(memory_source(in), block, index_classes<all_phrases>(), blocks);
            Lines lines, facts;
            for (Line line; reader.read_chunk(line);) {
                lines.emplace_back(line.text());
                // The facts are taken while this line is the current one: the next read_chunk may
                // move or grow the buffer and the index they are read from.
                facts.push_back(indexed_facts(line));
            }
            EXPECT_EQ(lines, expected) << "block " << block << ", layout " << static_cast<int>(blocks);
            EXPECT_EQ(facts, expected_facts) << "block " << block << ", layout " << static_cast<int>(blocks);
        }
    }
}

// A failed read differs from the end of the input: there a last line without LF is still given,
// here "unfinish" is dropped, as its rest is unknown. Lines completed before the failure are still
// delivered. read_chunk returns false in both cases, so a caller has to look at state() to tell
// them apart, and error() then holds the errno value.
TEST(LineReader, ReadErrorEndsTheInputAndDropsTheUnfinishedLine) {
    for (std::size_t block : block_sizes) {
        FailingInput f{{"first\nsecond\nunfinish"}, EIO};
        LineReader reader(failing_source(f), block, index_classes<all_phrases>());
        Lines lines;
        for (Line line; reader.read_chunk(line);) lines.emplace_back(line.text());
        EXPECT_EQ(lines, (Lines{"first", "second"})) << "block " << block;
        EXPECT_EQ(reader.state(), input_state::read_failed);
        EXPECT_EQ(reader.error(), EIO);
    }
}

TEST(LineReader, ZeroBlockSizeReadsByteByByte) {
    EXPECT_EQ(read_all("a\r\nb", 0), (Lines{"a", "b"}));
}

TEST(TextStream, AnEmptyLineAtTheBufferStartReadsNoByteBeforeIt) {
    // A CR stands just before the buffer; the empty line at offset 0, ended
    // by its LF, keeps its end there.
    const char bytes[] = "\r\n";
    // The buffer starts at the LF, and the byte before it is a real CR in the same array. Looking
    // at the byte before the end without comparing it with the line's start would find that CR and
    // give an end before the line, not 0.
    EXPECT_EQ(listing::line_text_end(bytes + 1, 0, 0, true, listing::no_position), 0u);
    // The counterpart: the CR is now at offset 0, inside the line, so the end moves from 1 back to
    // 0.
    EXPECT_EQ(listing::line_text_end(bytes, 0, 1, true, listing::no_position), 0u);
}

TEST(TextStream, AFirstLineOfUtf16WithoutAMarkIsToldByItsNuls) {
    using namespace std::string_literals;
    // The side on which the NULs stand gives the byte order: at odd offsets, as in "a\0b\0",
    // little-endian; at even ones, as in "\0a\0b", big-endian. In "ab\0\0" they stand at offsets 2
    // and 3, on both sides, so it stays plain text.
    const struct {
        std::string start;
        input_encoding told;
    } cases[] = {
        {"a\0b\0"s, input_encoding::utf16le_text},
        {"\0a\0b"s, input_encoding::utf16be_text},
        {"a\0b\0\nxyz"s, input_encoding::utf16le_text},
        {"\0a\0b\0c\n\0\0"s, input_encoding::utf16be_text},
        // Of fewer than four bytes, of NULs alone, or with a NUL out of turn.
        {"a\0b"s, input_encoding::text},
        {"\0\0\0\0"s, input_encoding::text},
        {"\0\0\0\0\n"s, input_encoding::text},
        {"a\0bc\n"s, input_encoding::text},
        {"ab\0\0"s, input_encoding::text},
        {"abcd"s, input_encoding::text},
        // Only the first line counts.
        {"ab\na\0b\0"s, input_encoding::text},
    };
    for (const auto& c : cases) EXPECT_EQ(unmarked_encoding(c.start), c.told) << testing::PrintToString(c.start);
    // The reader tells it from the first line as far as its first read holds
    // it: a read of fewer than four bytes holds too little.
    const std::string listing = "a\0b\0\n\0"s;
    // Sizes 3 and 4 are the two sides of the limit: the first read gives "a\0b", one byte too few,
    // or "a\0b\0", which is enough. Later reads do not make up for a short first one.
    for (std::size_t block : {1, 2, 3, 4, 5, 64}) {
        MemoryInput in{listing};
        LineReader reader(memory_source(in), block, index_classes<all_phrases>());
        for (Line line; reader.read_chunk(line);) {
        }
        EXPECT_EQ(reader.encoding(), block >= 4 ? input_encoding::utf16le_text : input_encoding::text) << "block " << block;
    }
}
