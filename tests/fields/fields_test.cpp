// Line kinds, field scanning, symbol line splitting and phrase search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_filter.h"
#include "bytewise_split.h"
#include "listing_reader.h"
#include "read/index_kernels.h"
#include "platform/memory_stream.h"
#include "padded_copy.h"

using namespace listing;

TEST(ClassifyLine, ByExactFirstCharacters) {
    struct Case {
        std::string line;
        line_kind kind;
    };
    // A line is a segment or protocol line only if it starts, at its first byte and in this case,
    // with "Segment " including the space or "protocol:" including the colon. Anything else is a
    // symbol line, even "Segment" followed by a tab, and the empty line.
    const Case cases[] = {
        {"Segment 1: x, CODE", line_kind::segment_line},
        {"Segment ", line_kind::segment_line},
        {"Segment", line_kind::symbol_line},
        {"Segment\t1", line_kind::symbol_line},
        {" Segment 2", line_kind::symbol_line},
        {"segment 2", line_kind::symbol_line},
        {"SEGMENT 2", line_kind::symbol_line},
        {"protocol:", line_kind::protocol_line},
        {"protocol: 3.1", line_kind::protocol_line},
        {"protocol 3.1", line_kind::symbol_line},
        {"Protocol: 3.1", line_kind::symbol_line},
        {" protocol: 3.1", line_kind::symbol_line},
        {"", line_kind::symbol_line},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(classify_line(c.line), c.kind) << '"' << c.line << '"';
        // The reader's lines, with bytes behind them that could start either
        // kind of line.
        for (const char behind : {'S', 'p'}) {
            // The kind may depend on the line's own bytes only: the empty line stays a symbol line
            // with an S right behind it, and "Segment" must not be completed by what follows.
            const testing_support::PaddedCopy padded(c.line, behind);
            EXPECT_EQ(classify_line(padded.text()), c.kind) << '"' << c.line << "\" with " << behind << " behind";
        }
    }
}

// All fields of a line, calling on twice past the last to show the cursor stays at the end.
static std::vector<std::string> all_fields(std::string_view line, const SeparatorSet& set) {
    // Copied into strings, so that the result does not depend on the line the cursor walks over.
    std::vector<std::string> fields;
    FieldCursor cursor = cursor_at_start(line);
    // An empty field is the sign of the end. That is unambiguous because runs of separators are
    // skipped, so no real field is empty.
    for (std::string_view f; !(f = next_field(cursor, set)).empty();) fields.emplace_back(f);
    EXPECT_EQ(cursor.pos, cursor.end);
    EXPECT_TRUE(next_field(cursor, set).empty());
    return fields;
}

TEST(NextField, SkipsRunsOfSeparatorsOfAnyKind) {
    using Fields = std::vector<std::string>;
    EXPECT_EQ(all_fields("Segment 4: code, main  more", segment_separators),
              (Fields{"Segment", "4", "code", "main", "more"}));
    // Separators in front of the first field are skipped like those between fields, and mixed
    // kinds count as one run.
    EXPECT_EQ(all_fields(",,:\t Segment\t\t4,:,x", segment_separators), (Fields{"Segment", "4", "x"}));
    EXPECT_EQ(all_fields("a\rb\nc", segment_separators), (Fields{"a", "b", "c"}));
    EXPECT_EQ(all_fields("", segment_separators), Fields{});
    // A line of nothing but separators has no field, and the cursor still has to reach its end.
    EXPECT_EQ(all_fields(" ,: \t", segment_separators), Fields{});
    // The last field ends with the line; no separator is needed behind it.
    EXPECT_EQ(all_fields("one", description_separators), Fields{"one"});
}

TEST(NextField, ConsumesOnlyTheSeparatorThatEndsTheField) {
    const std::string_view line = "foo::bar";
    FieldCursor cursor = cursor_at_start(line);
    EXPECT_EQ(next_field(cursor, name_separators), "foo");
    // foo takes offsets 0 to 2 and the colon at 3 is consumed, which leaves the cursor at 4.
    // Skipping the whole run here would lose separators that belong to the text behind a name.
    EXPECT_EQ(cursor.pos, line.data() + 4);  // on the second colon
}

TEST(SplitSymbolLine, NameThenDescription) {
    struct Case {
        std::string line, name, description;
    };
    // The name ends at the first colon, tab or space behind it, and just that one byte is dropped:
    // of two spaces the second opens the description. The description keeps its spaces and colons,
    // skips tabs in front, and stops at the next tab or carriage return, so "foo: a\tglobal entry"
    // yields " a".
    const Case cases[] = {
        {"foo: procedure at 10", "foo", " procedure at 10"},
        {"foo\tprocedure at 12", "foo", "procedure at 12"},
        {"foo  procedure at 12", "foo", " procedure at 12"},
        {"  foo: x", "foo", " x"},
        {"foo:bar: x", "foo", "bar: x"},
        {"foo:\t\tbar", "foo", "bar"},
        {"foo: a\tglobal entry", "foo", " a"},
        {"foo: a\rb", "foo", " a"},
        {"foo:", "foo", ""},
        {"word", "word", ""},
        {"", "", ""},
        {" :\t", "", ""},
    };
    for (const auto& c : cases) {
        // Both ways of splitting are held to the written-out answers, not just to each other, so a
        // mistake they shared would show too.
        const testing_support::SymbolFields s = testing_support::split_symbol_line_bytewise(c.line);
        EXPECT_EQ(s.name, c.name) << '"' << c.line << '"';
        EXPECT_EQ(s.description, c.description) << '"' << c.line << '"';
        // The same split by the reader's index.
        MemoryInput in{c.line};
        LineReader reader(memory_source(in), default_block_size, index_classes<all_phrases>());
        Line line;
        // The bytewise split has been checked by now; only the reader's half is passed over, as an
        // empty input gives it no line to split.
        if (c.line.empty()) continue;  // no line at all
        // Each case is the reader's whole input and has no line end, so this also needs a last
        // line without one to be delivered.
        ASSERT_TRUE(reader.read_chunk(line));
        const SymbolLine indexed = split_symbol_line(line);
        EXPECT_EQ(indexed.name.view(), c.name) << '"' << c.line << '"';
        EXPECT_EQ(indexed.description.text(), c.description) << '"' << c.line << '"';
    }
}

TEST(FindPhrase, FirstExactOccurrenceAnywhere) {
    struct Case {
        std::string text, phrase;
        std::size_t at;
    };
    // Positions are offsets from 0: in the first text "procedure at " starts at 1, behind the
    // space, and "global entry" at 19. "pprocedure at 1" fails at its second byte and has to be
    // tried again from there. Case and spacing must match exactly, and a text that lacks just the
    // phrase's final space is no match.
    const Case cases[] = {
        {" procedure at 1A0, global entry", "procedure at ", 1},
        {" procedure at 1A0, global entry", "global entry", 19},
        {"pprocedure at 1", "procedure at ", 1},
        {"xclass at 5", "class at ", 1},  // not bound to word boundaries
        {"procedure at", "procedure at ", no_position},
        {"Procedure at 1", "procedure at ", no_position},
        {"global  entry", "global entry", no_position},
        {"x global entry", "global entry", 2},
        {"variable at variable at ", "variable at ", 0},
        {"", "class at ", no_position},
    };
    // Where a phrase occurs twice the first counts, so "variable at variable at " gives 0; a
    // phrase that is not there gives no_position, also for an empty text.
    for (const auto& c : cases) EXPECT_EQ(testing_support::find_phrase_bytewise(c.text, c.phrase), c.at) << c.text;
}
