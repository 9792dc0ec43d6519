// The loop that every filter runs: read a line, tell its kind, hand it on.
#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

#include "fields/fields.h"
#include "output/record_writer.h"
#include "program/run_result.h"
#include "read/line_reader.h"

namespace listing {

// A filter: the phrases that its rule looks for, which the reader indexes
// for it and no others; its rule for Segment lines (false: out of memory)
// and its rule for symbol lines. Protocol lines are the same for every
// filter and are copied as comments.
template <class F>
concept Filter = std::default_initializable<F> &&
                 requires(F filter, const Line& line, RecordWriter& out) {
                     { F::phrases } -> std::convertible_to<PhraseSet>;
                     { filter.segment_line(line) } -> std::same_as<bool>;
                     { filter.symbol_line(line, out) } -> std::same_as<void>;
                 };

// The comment line of a protocol line: "; ", the line's text up to its
// first LF or CR, and a line end.
inline void write_comment_line(const Line& line, RecordWriter& out) {
    const PaddedText text = line.padded_text();
    std::size_t length = 0;
    while (length < text.size() && !comment_end.contains(text.data()[length])) ++length;
    out.write_record(std::string_view("; "), text.first(length));
}

template <Filter F>
RunResult run_filter(LineReader& reader, RecordWriter& out, F& filter) {
    RunResult result;
    Line line;
    while (reader.read_chunk(line)) {
        switch (classify_line(line.padded_text())) {
        case line_kind::segment_line:
            if (!filter.segment_line(line)) result.out_of_memory = true;
            break;
        case line_kind::protocol_line:
            write_comment_line(line, out);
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
    result.encoding = reader.encoding();
    result.write_error = out.error();
    return result;
}

}  // namespace listing
