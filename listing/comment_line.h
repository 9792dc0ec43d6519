// Comment lines: a protocol line copied to the table after "; ".
#pragma once

#include "line.h"
#include "record_writer.h"

namespace listing {

// Writes "; ", the line's text up to its first LF or CR, and a line end.
void write_comment_line(const Line& line, RecordWriter& out);

}  // namespace listing
