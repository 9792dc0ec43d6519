// cdlist: reads a symbol listing on standard input and numbers, from 1, the
// segments whose Segment line says "type public", "type resource" or
// "type lmem". In them it writes for each procedure and each variable
//     C <segment number> <location in hex> <symbol name>
//     D <segment number> <location in hex> <symbol name>
// and for each protocol line the comment "; <protocol line>".
#include "code_data_filter.h"
#include "filter_main.h"

namespace {

constexpr std::string_view help =
    "Usage: cdlist < LISTING > TABLE\n"
    "  or: cdlist --help | --version\n"
    "Number the segments of type public, resource and lmem of the symbol listing\n"
    "from 1, and write for each procedure in them the line\n"
    "\"C SEGMENT LOCATION NAME\" and for each variable \"D SEGMENT LOCATION NAME\"\n"
    "(the location in hexadecimal), and each protocol line as a comment\n"
    "\"; protocol: ...\", in the order of the listing.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the listing was read to its end (or to a Ctrl-Z) and the\n"
    "table written; 1 after a read error, a write error, when memory ran out or\n"
    "when the listing is UTF-16 or UTF-32 text.\n"
    "\n";

}  // namespace

int main(int argc, char** argv) { return listing::filter_main<cdlist::CodeDataFilter>({"cdlist", "CDLIST", help}, argc, argv); }
