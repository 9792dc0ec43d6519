// entrylist: reads a symbol listing on standard input and writes, for each
// procedure or class marked "global entry", the line
//     <segment name> <location in decimal> <symbol name>
// and for each protocol line the comment "; <protocol line>". The segment is
// the one opened by the last Segment line, whose fourth field names it.
#include "entry_filter.h"
#include "filter_main.h"

namespace {

constexpr std::string_view help =
    "Usage: entrylist < LISTING > TABLE\n"
    "  or: entrylist --help | --version\n"
    "Write, for each procedure or class that the symbol listing marks\n"
    "\"global entry\", the line \"SEGMENT LOCATION NAME\" (the location in decimal),\n"
    "and each protocol line as a comment \"; protocol: ...\", in the order of the\n"
    "listing.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the listing was read to its end (or to a Ctrl-Z) and the\n"
    "table written; 1 after a read error, a write error, when memory ran out or\n"
    "when the listing is UTF-16 or UTF-32 text.\n"
    "\n";

}  // namespace

int main(int argc, char** argv) { return listing::filter_main<entrylist::EntryFilter>({"entrylist", "ENTRYLST", help}, argc, argv); }
