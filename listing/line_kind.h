// The three kinds of listing line, told apart by their first characters.
#pragma once

#include <string_view>

namespace listing {

enum class line_kind { segment_line, protocol_line, symbol_line };

// "Segment " (one space) opens a Segment line and "protocol:" a protocol line,
// compared exactly and with nothing skipped before; every other line, the
// empty one included, is a symbol line.
inline line_kind classify_line(std::string_view line) {
    if (line.starts_with("Segment ")) return line_kind::segment_line;
    if (line.starts_with("protocol:")) return line_kind::protocol_line;
    return line_kind::symbol_line;
}

}  // namespace listing
