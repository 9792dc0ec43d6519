// The loop that every filter runs: read a line, tell its kind, hand it on.
#pragma once

#include <string_view>

#include "comment_line.h"
#include "line_kind.h"
#include "line_reader.h"
#include "outcome.h"
#include "record_writer.h"

namespace listing {

// A filter has
//   bool segment_line(std::string_view line);   // false: out of memory
//   void symbol_line(const Line& line, RecordWriter& out);
// Protocol lines are the same for every filter and are copied as comments.
template <class Filter>
RunResult run_filter(LineReader& reader, RecordWriter& out, Filter& filter) {
    RunResult result;
    Line line;
    while (reader.read_chunk(line)) {
        const std::string_view text = line.text();
        switch (classify_line(text)) {
        case line_kind::segment_line:
            if (!filter.segment_line(text)) result.out_of_memory = true;
            break;
        case line_kind::protocol_line:
            write_comment_line(text, out);
            break;
        case line_kind::symbol_line:
            filter.symbol_line(line, out);
            break;
        }
        // Nothing more can be written, or the table would have a hole.
        if (out.failed() || result.out_of_memory) break;
    }
    out.flush();
    if (reader.state() == input_state::read_failed) result.read_error = reader.error();
    if (reader.state() == input_state::out_of_memory) result.out_of_memory = true;
    result.write_error = out.error();
    return result;
}

}  // namespace listing
