// entrylist: reads a symbol listing on standard input and writes, for each
// procedure or class marked "global entry", the line
//     <segment name> <location in decimal> <symbol name>
// and for each protocol line the comment "; <protocol line>". The segment is
// the one opened by the last Segment line, whose fourth field names it.
#include "entry_filter.h"
#include "program/filter_main.h"

namespace {

constexpr std::string_view summary =
    "Write, for each procedure or class that the symbol listing marks\n"
    "\"global entry\", the line \"SEGMENT LOCATION NAME\" (the location in decimal),\n"
    "and each protocol line as a comment \"; protocol: ...\", in the order of the\n"
    "listing.\n";

}  // namespace

int main(int argc, char** argv) { return listing::filter_main<entrylist::EntryFilter>({"entrylist", LISTING_DOS_NAME, summary}, argc, argv); }
