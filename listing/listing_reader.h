// The listing reader, shared by the filters. A listing is a text of three
// kinds of line:
//   Segment lines   "Segment 2: CODE, main  type public"
//   protocol lines  "protocol: 3.1"
//   symbol lines    "Init: procedure at 1A0, global entry"
// A filter reads Segment and symbol lines by its own rules; protocol lines
// are copied to every table as "; protocol: 3.1".
//
// Below every stage, the listing's grammar: the openings of its lines, its
// separators and its phrases (listing_text.h). The data path, a folder a
// stage, each using only the stages above it:
//   platform/  bytes: an InputSource and an OutputSink, standard input and
//              output of the system (platform.h; POSIX, Windows, and MS-DOS
//              with its start-up code, runtime and heap) or a string in
//              memory (memory_stream.h); each system's settings
//              (system.h).
//   read/      blocks and lines: each read goes into one buffer
//              (reader_memory.h), and a kernel makes the structural index of
//              the block (byte_index.h; index_kernel.inc, one body made for
//              each instruction set and for the phrases of the rule,
//              index_kernels.h); read_chunk hands out whole lines, found by
//              the index, with the DOS text stream's rules applied
//              (line_reader.h, line_reader.cpp; the byte order mark,
//              input_encoding.h); padded texts, and OwnedText, a padded
//              copy for what outlives a line (padded_memory.h).
//   fields/    the kind of a line, its fields, the description's phrases,
//              found by the index (fields.h), and location numbers
//              (location_number.h).
//   output/    the record writer, one call a record from its pieces, and
//              the numbers it writes (record_writer.h, number_format.h).
//   program/   run_filter, the loop over the lines for a Filter, which
//              writes protocol lines as comments (run_filter.h); how a run
//              ended and what is said of it (run_result.h); the command line
//              (command_line.h); and filter_main, each program's main.
//
// What the fast paths rest on:
//   - Texts are padded: an over-read margin of readable bytes lies after
//     every text the reader hands out, after a copied segment name and after
//     the index, so that words may be read past a text's end (over_read in
//     padded_memory.h lists each such read; PaddedBuffer owns all such
//     memory).
//   - The buffer is compacted by whole index words: the unfinished line
//     moves to the front with its index words, so that memory is bounded by
//     the longest line, not by the input.
//   - Lines, fields and texts are views into the buffer, valid until the
//     next read_chunk.
//
// Words of the field, as the comments use them:
//   structural index  bit sets beside a text that mark where its bytes of
//                     each class stand (line ends, separators, a phrase's
//                     first two bytes), so that scans go a word at a time
//   bit set           an array of words of which each bit stands for one
//                     byte of the buffer, or one member of a set
//   kernel            the loop that makes the index words of a block, one
//                     vector of bytes at a time (SIMD)
//   SWAR              SIMD within a register: the bytes of a 64-bit word
//                     worked on at once, as the numbers are read and written
//   over-read margin  bytes after a text that may be read, never counted
//   sentinel          a byte put after the data that no scan takes for a
//                     member of any class, so that scans need no end test
//   digit             one character of a number, in any base
//   view              a text that points into the buffer, owning nothing
#pragma once

#include "fields/fields.h"
#include "fields/location_number.h"
#include "output/record_writer.h"
#include "program/run_filter.h"
#include "program/run_result.h"
#include "read/line_reader.h"
