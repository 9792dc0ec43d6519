// entrylist: one record for each procedure or class marked "global entry".
#include <gtest/gtest.h>

#include <string>

#include "entry_filter.h"
#include "table_check.h"

using testing_support::TableCase;
using namespace std::string_literals;

namespace {

// The segment's name is the fourth field of its line: Segment, 1, x, CODE. Spaces, tabs, colons
// and commas separate fields, and a run of them counts once, so "Segment 4:  code,\tmain  more"
// gives main. With fewer than four fields the name is empty, and the symbols below give no record
// until a later Segment line names one. This string must be initialised before the table that
// copies it, so it stays above.
const std::string code = "Segment 1: x, CODE\n";

// A record needs a segment name, "procedure at" or "class at", and "global entry", with both
// phrases in the description. That field ends at a tab or a CR, so a phrase behind one does not
// count, while the order of the two phrases is free. A procedure wins over a class wherever it
// stands. Numbers are read as hex and written in decimal: 1A0 is 256 + 160 = 416. They keep 16
// bits, so 1FFFF gives 65535, and text without digits, such as zz, gives 0.
const TableCase entrylist_cases[] = {
    {"empty input", "", ""},
    {"the road of one symbol line", code + "Init: procedure at 1A0, global entry\n", "CODE 416 Init\n"},
    {"symbol before any Segment line", "Init: procedure at 1A0, global entry\n" + code, ""},
    {"no global entry", code + "Init: procedure at 1A0\n", ""},
    {"global entry behind a tab", code + "Init: procedure at 1A0\tglobal entry\n", ""},
    {"global entry behind a lone CR", code + "Init: procedure at 1A0\r global entry\n", ""},
    {"global entry before the phrase", code + "f: global entry procedure at 10\n", "CODE 16 f\n"},
    {"class at", code + "Obj: class at 20 global entry\n", "CODE 32 Obj\n"},
    {"procedure wins over an earlier class", code + "f: class at 5 procedure at 7 global entry\n", "CODE 7 f\n"},
    {"procedure wins over a later class", code + "f: procedure at 7 class at 5 global entry\n", "CODE 7 f\n"},
    {"variables give nothing", code + "v: variable at 7 global entry\n", ""},
    {"numbers", code + "a: procedure at A0 global entry\nb: procedure at 1FFFF global entry\n"
                       "c: procedure at zz global entry\nd: procedure at -1, global entry\n"
                       "e: class at 0x00FF global entry\nf: procedure at -80000000 global entry\n",
     "CODE 160 a\nCODE 65535 b\nCODE 0 c\nCODE 65535 d\nCODE 255 e\nCODE 1 f\n"},
    // The number text ends with the description field: the 12 behind the tab is not read.
    {"number text ends at the tab", code + "f: global entry, procedure at \t12\n", "CODE 0 f\n"},
    {"number text ends at a CR", code + "f: global entry, procedure at \r12\n", "CODE 0 f\n"},
    {"second Segment line replaces the name",
     code + "a: procedure at 1 global entry\nSegment 4:  code,\tmain  more\nb: procedure at 2 global entry\n",
     "CODE 1 a\nmain 2 b\n"},
    {"Segment line with three fields empties the name",
     code + "Segment 2: DATA\nf: procedure at 1 global entry\n", ""},
    {"first Segment line with three fields", "Segment 2: DATA\nf: procedure at 1 global entry\n", ""},
    {"Segment line of separators after its word", code + "Segment ,,::\nf: procedure at 1 global entry\n", ""},
    {"indented Segment is a symbol line", code + " Segment 2: a, procedure at 5 global entry\n", "CODE 5 Segment\n"},
    {"name ends at the first colon", code + "foo:bar: procedure at 5 global entry\n", "CODE 5 foo\n"},
    {"indented symbol", code + "\t  f procedure at 3 global entry\n", "CODE 3 f\n"},
    {"spaces before the name", code + "  Foo: procedure at 10, global entry\n", "CODE 16 Foo\n"},
    {"two tabs before the name", code + "\t\tFoo: procedure at 10, global entry\n", "CODE 16 Foo\n"},
    {"tabs before the description", code + "Foo:\t\tprocedure at 10, global entry\n", "CODE 16 Foo\n"},
    {"protocol lines in order", code + "a: procedure at 1 global entry\nprotocol: 3.1\r\nb: class at 2 global entry\n",
     "CODE 1 a\n; protocol: 3.1\nCODE 2 b\n"},
    {"protocol line before any segment", "protocol:\rrest\n", "; protocol:\n"},
    {"CRLF everywhere", "Segment 1: x, CODE\r\nf: procedure at 1A0, global entry\r\n", "CODE 416 f\n"},
    {"Ctrl-Z ends the input", code + "a: procedure at 1 global entry\n\x1A" "b: procedure at 2 global entry\n",
     "CODE 1 a\n"},
    {"NUL ends the line's text", code + "a: procedure at 1\0 global entry\nb: procedure at 2 global entry\0\n"s,
     "CODE 2 b\n"},
    {"NUL in a Segment line", code + "Segment 1: x, DA\0TA\nb: procedure at 2 global entry\n"s, "DA 2 b\n"},
    {"last line without LF", code + "f: procedure at 9 global entry", "CODE 9 f\n"},
    // Long lines are whole lines: no fragment of them becomes a record.
    {"global entry past character 255",
     code + "f: procedure at 10," + std::string(300, ' ') + "global entry\n", "CODE 16 f\n"},
    {"tail of a long line is no line",
     code + "x: " + std::string(252, 'x') + "Segment 1 2 3\ng: procedure at 1 global entry\n", "CODE 1 g\n"},
    {"name of 100000 characters",
     code + std::string(100000, 'n') + ": procedure at 2 global entry\n", "CODE 2 " + std::string(100000, 'n') + "\n"},
    {"segment and symbol names around 32 characters, with lines behind them",
     "Segment 1: x, " + std::string(31, 's') + "\n" + std::string(32, 'a') + ": procedure at 5 global entry\n" +
         std::string(33, 'b') + ": procedure at 6 global entry\nSegment 1: x, " + std::string(32, 't') + "\n" +
         std::string(31, 'c') + ": class at 7 global entry\n" + std::string(40, '.') + "\n",
     std::string(31, 's') + " 5 " + std::string(32, 'a') + "\n" + std::string(31, 's') + " 6 " +
         std::string(33, 'b') + "\n" + std::string(32, 't') + " 7 " + std::string(31, 'c') + "\n"},
    {"segment name of 300 characters",
     "Segment 1: x, " + std::string(300, 's') + "\nf: procedure at 2 global entry\n",
     std::string(300, 's') + " 2 f\n"},
};

}  // namespace

// A new case with a NUL in it needs the s suffix, or its input ends at the NUL and the case tests
// less than it shows. The names of 31, 32 and 33 characters are followed by more text on purpose:
// bytes copied past a name's end would then appear in the record.
TEST(Entrylist, Table) {
    // Each case brings its own Segment lines, so cases can be added, moved or taken out without
    // changing what the others expect.
    for (const auto& c : entrylist_cases) testing_support::expect_table<entrylist::EntryFilter>(ENTRYLIST_PATH, c);
}
