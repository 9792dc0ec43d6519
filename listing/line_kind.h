// The three kinds of listing line, told apart by their first characters.
#pragma once

#include <string_view>

#include "fixed_text.h"
#include "padded_text.h"

namespace listing {

enum class line_kind { segment_line, protocol_line, symbol_line };

namespace detail {

inline bool begins_with(std::string_view line, std::string_view start) {
    return line.size() >= start.size() && text_stands_at(line.data(), start);
}

}  // namespace detail

// "Segment " (one space) opens a Segment line and "protocol:" a protocol line,
// compared exactly and with nothing skipped before; every other line, the
// empty one included, is a symbol line.
inline line_kind classify_line(std::string_view line) {
    if (detail::begins_with(line, "Segment ")) return line_kind::segment_line;
    if (detail::begins_with(line, "protocol:")) return line_kind::protocol_line;
    return line_kind::symbol_line;
}

// The same for a line of the reader's: most lines are symbol lines, told by
// their first byte alone, which the padding lets be read even when the
// line is empty.
inline line_kind classify_line(PaddedText line) {
    static_assert(reach::first_byte == 1);
    const char first = *line.data();
    if (first != 'S' && first != 'p') return line_kind::symbol_line;
    return classify_line(line.view());
}

}  // namespace listing
