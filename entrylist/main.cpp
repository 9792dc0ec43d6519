// entrylist: reads a symbol listing on standard input and writes, for each
// procedure or class marked "global entry", the line
//     <segment name> <location in decimal> <symbol name>
// and for each protocol line the comment "; <protocol line>". The segment is
// the one opened by the last Segment line, whose fourth field names it.
// Arguments are ignored. Exit status 0 when the input was read to its end;
// 1 after a read or write error or when memory ran out.
#include "entry_filter.h"
#include "filter_main.h"

int main() { return listing::filter_main<entrylist::EntryFilter>("entrylist"); }
