// The listing reader, shared by the filters: whole lines from a DOS text
// stream, their kinds, their fields, the location phrases and numbers in
// them, and the writer of the tables made from them.
//
// A listing is a text of three kinds of line:
//   Segment lines   "Segment 2: CODE, main  type public"
//   protocol lines  "protocol: 3.1"
//   symbol lines    "Init: procedure at 1A0, global entry"
// A filter reads Segment and symbol lines by its own rules; protocol lines
// are copied to every table as "; protocol: 3.1".
#pragma once

#include "byte_stream.h"
#include "comment_line.h"
#include "fields.h"
#include "filter_loop.h"
#include "line_kind.h"
#include "line_reader.h"
#include "location_number.h"
#include "outcome.h"
#include "phrase.h"
#include "record_writer.h"
#include "separator_set.h"
