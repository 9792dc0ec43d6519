// The listing reader, shared by the filters. A listing is a text of three
// kinds of line:
//   Segment lines   "Segment 2: CODE, main  type public"
//   protocol lines  "protocol: 3.1"
//   symbol lines    "Init: procedure at 1A0, global entry"
// A filter reads Segment and symbol lines by its own rules; protocol lines
// are copied to every table as "; protocol: 3.1".
//
// The data path, step by step, and the file of each step:
//   bytes    InputSource, a read function (byte_stream.h); standard input
//            from the platform layer (platform.h), or a string in memory
//            (memory_stream.h).
//   block    read_block: one read into the reader's buffer, cut at a
//            Ctrl-Z (read_block.h); the text stream rules (text_stream.h).
//            A kernel marks the bytes of each class in the reader's index
//            (byte_classes.h, phrases.h, separator_set.h).
//   line     LineReader::read_chunk hands out whole lines, their CR LF and
//            NUL rules applied (line_reader.h, line.h).
//   kind     classify_line: Segment, protocol or symbol line (line_kind.h).
//   fields   split_symbol_line: the symbol name and the description, by
//            the index (symbol_line.h); next_field for the Segment rules
//            (fields.h).
//   phrases  Description::find_phrase, by the index, and number_behind
//   and      (description.h); read_location_number (location_number.h).
//   numbers
//   records  RecordWriter::write_record, one call a record, from its pieces
//            (record_writer.h, number_format.h); write_comment_line
//            (comment_line.h); OwnedText for what outlives a line
//            (owned_text.h).
// run_filter ties the steps together for a Filter (run_filter.h), and
// filter_main makes a program of it (filter_main.h, run_result.h).
#pragma once

#include "byte_stream.h"
#include "comment_line.h"
#include "description.h"
#include "fields.h"
#include "line.h"
#include "line_kind.h"
#include "line_reader.h"
#include "location_number.h"
#include "owned_text.h"
#include "phrase_search.h"
#include "phrases.h"
#include "position.h"
#include "record_writer.h"
#include "run_filter.h"
#include "run_result.h"
#include "separator_set.h"
#include "symbol_line.h"
