// cdlist: numbered segments, a C record for each procedure and a D record
// for each variable in them.
#include <gtest/gtest.h>

#include <string>

#include "code_data_filter.h"
#include "table_check.h"

using testing_support::TableCase;
using namespace std::string_literals;

namespace {

// A public segment, so symbols behind it give records under number 1. It must stay above the
// table, which copies it: objects in one file are initialised from top to bottom.
const std::string pub = "Segment 1: code, CODE  type public\n";

// The number in a record is a count of the public, lmem and resource segments, not the one written
// in the line: "Segment 7" alone gives 1, and a fixed segment is passed over with its symbols.
// Locations are hex and keep their low 16 bits, so 1000F gives f. 80000000 gives ffff and
// -80000000 gives 1, the low bits of 7FFFFFFF and of its negative. A variable is searched behind
// the procedure's number, so one in front of it is missed.
const TableCase cdlist_cases[] = {
    {"empty input", "", ""},
    {"procedure and variable", pub + "Init: procedure at 1A0\nCount: variable at 44, global entry\n",
     "C 1 1a0 Init\nD 1 44 Count\n"},
    {"symbols before any Segment line", "Init: procedure at 1A0\n" + pub, ""},
    {"C then D on one line", pub + "both: procedure at 12 and variable at 34\n", "C 1 12 both\nD 1 34 both\n"},
    {"variable before procedure gives C only", pub + "f: variable at 34 procedure at 12\n", "C 1 12 f\n"},
    {"variable searched right behind the digits", pub + "f: procedure at 5variable at 6\n", "C 1 5 f\nD 1 6 f\n"},
    {"digit-less procedure number: variable searched from its text",
     pub + "f: procedure at variable at 7\n", "C 1 0 f\nD 1 7 f\n"},
    {"without procedure the whole description is searched", pub + "v: x variable at 7\n", "D 1 7 v\n"},
    {"classes give nothing", pub + "k: class at 7\n", ""},
    {"numbers", pub + "a: procedure at A0\nb: variable at 0x00FF\nc: procedure at zz\nd: procedure at -1\n"
                      "e: procedure at 1000F\nf: variable at 80000000\ng: variable at -80000000\n",
     "C 1 a0 a\nD 1 ff b\nC 1 0 c\nC 1 ffff d\nC 1 f e\nD 1 ffff f\nD 1 1 g\n"},
    {"number text ends at the tab", pub + "f: variable at \t12\n", "D 1 0 f\n"},
    {"variable behind a tab is not in the description", pub + "f: procedure at 1\tvariable at 2\n", "C 1 1 f\n"},
    {"segments public, none, resource are 1, 0, 2",
     pub + "a: procedure at 1\nSegment 2: data, DATA  type fixed\nb: procedure at 2\n"
           "Segment 3: res, RES  type resource\nc: procedure at 3\nSegment 4: heap, HEAP type lmem\nd: variable at 4\n",
     "C 1 1 a\nC 2 3 c\nD 3 4 d\n"},
    {"type phrase compared case-sensitively", pub + "Segment 2: x, y  type Public\nb: procedure at 2\n", ""},
    {"type phrase anywhere in the line", "Segment 7: type lmemory, x\nf: procedure at 1\n", "C 1 1 f\n"},
    {"type phrase inside a longer word", "Segment 7: x, y  type publicity\nf: procedure at 1\n", "C 1 1 f\n"},
    {"type phrase behind another type", "Segment 7: x type fixed, type type lmem\nf: procedure at 1\n", "C 1 1 f\n"},
    {"type phrase behind a tab still counts", "Segment 7: x, y\ttype resource\nf: procedure at 1\n", "C 1 1 f\n"},
    {"type phrase cut by a NUL does not count", "Segment 7: x, y type pub\0lic\nf: procedure at 1\n"s, ""},
    {"protocol lines in order", pub + "a: procedure at 1\nprotocol: 3.1\r\nb: variable at 2\n",
     "C 1 1 a\n; protocol: 3.1\nD 1 2 b\n"},
    {"CRLF and Ctrl-Z", "Segment 1: x type lmem\r\nf: procedure at 1A0\r\n\x1A" "g: procedure at 1\r\n",
     "C 1 1a0 f\n"},
    {"phrase past character 255 of a long line",
     pub + "f: " + std::string(300, '.') + "procedure at 2 " + std::string(300, '.') + " variable at 3\n",
     "C 1 2 f\nD 1 3 f\n"},
    {"names around 32 characters, with lines behind them",
     pub + std::string(31, 'a') + ": procedure at 5 variable at 6\n" + std::string(32, 'b') + ": procedure at 7\n" +
         std::string(33, 'c') + ": variable at 8\n" + std::string(40, '.') + "\n",
     "C 1 5 " + std::string(31, 'a') + "\nD 1 6 " + std::string(31, 'a') + "\nC 1 7 " + std::string(32, 'b') +
         "\nD 1 8 " + std::string(33, 'c') + "\n"},
    {"name of 100000 characters", pub + std::string(100000, 'n') + ": variable at 2\n",
     "D 1 2 " + std::string(100000, 'n') + "\n"},
};

// Segment lines up to and past the 16-bit wrap of the counter.
TableCase wrap_case() {
    std::string input;
    // 65535 counted segments bring the counter to its largest value, which "last" shows in its
    // record.
    for (int i = 1; i < 65536; ++i) input += "Segment " + std::to_string(i) + " type public\n";
    input += "last: procedure at 1\n";
    // This segment would be number 65536, which is 0 in 16 bits. Zero also stands for a segment
    // that is not counted, so "wrapped" gives no record although its type is resource. The next
    // segment is 1 again and "again" is listed.
    input += "Segment 65536: type resource\nwrapped: procedure at 2\n";
    input += "Segment 65537: type lmem\nagain: procedure at 3\n";
    return {"the 65536th counted segment is 0", input, "C 65535 1 last\nC 1 3 again\n"};
}

}  // namespace

TEST(Cdlist, Table) {
    for (const auto& c : cdlist_cases) testing_support::expect_table<cdlist::CodeDataFilter>(CDLIST_PATH, c);
}

TEST(Cdlist, SegmentCounterWrapsAt16Bits) {
    // The input, well over a million bytes, is built when this test runs and not with the static
    // table above.
    testing_support::expect_table<cdlist::CodeDataFilter>(CDLIST_PATH, wrap_case());
}
