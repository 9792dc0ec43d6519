// cdlist: reads a symbol listing on standard input and numbers, from 1, the
// segments whose Segment line says "type public", "type resource" or
// "type lmem". In them it writes for each procedure and each variable
//     C <segment number> <location in hex> <symbol name>
//     D <segment number> <location in hex> <symbol name>
// and for each protocol line the comment "; <protocol line>".
#include "code_data_filter.h"
#include "program/filter_main.h"

namespace {

constexpr std::string_view summary =
    "Number the segments of type public, resource and lmem of the symbol listing\n"
    "from 1, and write for each procedure in them the line\n"
    "\"C SEGMENT LOCATION NAME\" and for each variable \"D SEGMENT LOCATION NAME\"\n"
    "(the location in hexadecimal), and each protocol line as a comment\n"
    "\"; protocol: ...\", in the order of the listing.\n";

}  // namespace

int main(int argc, char** argv) { return listing::filter_main<cdlist::CodeDataFilter>({"cdlist", LISTING_DOS_NAME, summary}, argc, argv); }
