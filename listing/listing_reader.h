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
//   block    read_block: one read into the reader's buffer, indexed, and
//            cut at a Ctrl-Z (read_block.h), by the DOS text stream rules:
//            Ctrl-Z, CR LF and NUL (text_stream.h).
//   index    a kernel marks, with one bit for each byte, the line ends, the field
//            separators and the first two bytes of each phrase the filter
//            looks for, and tells whether a NUL or a Ctrl-Z stands in the
//            block, the rare case in which read_block looks for them
//            (byte_classes.h; phrases.h, separator_set.h). One
//            body (byte_class_kernel.inc) is compiled for each instruction
//            set (byte_classes_x86.cpp, byte_classes_arm.cpp), with a byte
//            loop for other processors (byte_classes_portable.cpp,
//            byte_classes_generic.cpp); one per phrase set (kernel_table.h),
//            chosen when the reader is constructed. The tests run every
//            kernel the processor has (kernel_families.h).
//   line     LineReader::read_chunk hands out whole lines, found by the
//            index (line_reader.h, line.h); Line::may_hold tells by the
//            index alone whether a phrase can stand in a line.
//   kind     classify_line: Segment, protocol or symbol line (line_kind.h;
//            its openings and the phrases are compared by fixed_text.h).
//   fields   split_symbol_line: the symbol name and the description, by
//            the index (symbol_line.h); next_field for the Segment rules,
//            and the byte loop of the split (fields.h).
//   phrases  Description::find_phrase, by the index, and number_behind
//   and      (description.h); read_location_number (location_number.h);
//   numbers  find_phrase_bytewise for texts without an index
//            (phrase_search.h).
//   records  RecordWriter::write_record, one call a record, from its pieces
//            (record_writer.h, number_format.h); write_comment_line
//            (comment_line.h); OwnedText for what outlives a line
//            (owned_text.h).
// run_filter ties the steps together for a Filter (run_filter.h), and
// filter_main makes a program of it (filter_main.h, run_result.h,
// command_line.h).
//
// What the fast paths rest on:
//   - Texts are padded: read_margin readable bytes lie after every text the
//     reader hands out, after a copied segment name and after the index,
//     so that words may be read past a text's end (padded_text.h lists each
//     such read; padded_buffer.h owns all such memory).
//   - The buffer is compacted by whole index words: the unfinished line
//     moves to the front with its index words, so that memory is bounded by
//     the longest line, not by the input.
//   - Lines, fields and texts are views into the buffer, valid until the
//     next read_chunk.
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
#include "padded_text.h"
#include "phrase_search.h"
#include "phrases.h"
#include "position.h"
#include "record_writer.h"
#include "run_filter.h"
#include "run_result.h"
#include "separator_set.h"
#include "symbol_line.h"
