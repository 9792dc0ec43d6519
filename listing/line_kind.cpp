/*
 * Tells a line's kind by its exact, case-sensitive opening, so "Segment" without its space is a
 * symbol line.
 */
#include "line_kind.h"

namespace listing {

line_kind classify_line(std::string_view line) {
    if (line.starts_with("Segment ")) return line_kind::segment_line;
    if (line.starts_with("protocol:")) return line_kind::protocol_line;
    return line_kind::symbol_line;
}

}  // namespace listing
