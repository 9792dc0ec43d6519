// cdlist: reads a symbol listing on standard input and numbers, from 1, the
// segments whose Segment line says "type public", "type resource" or
// "type lmem". In them it writes for each procedure and each variable
//     C <segment number> <location in hex> <symbol name>
//     D <segment number> <location in hex> <symbol name>
// and for each protocol line the comment "; <protocol line>".
// Arguments are ignored. Exit status 0 when the input was read to its end;
// 1 after a read or write error or when memory ran out.
#include "code_data_filter.h"
#include "filter_main.h"

int main() { return listing::filter_main<cdlist::CodeDataFilter>("cdlist"); }
