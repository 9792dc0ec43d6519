// Field scanning a byte at a time: the fields of a text by a set of
// separators, which the Segment rules use.
#pragma once

#include <string_view>

#include "separator_set.h"

namespace listing {

// A position in the current line and the line's end. Fields are views into
// the line and are valid as long as the line is.
struct FieldCursor {
    const char* pos;
    const char* end;
};

constexpr FieldCursor cursor_at_start(std::string_view line) { return {line.data(), line.data() + line.size()}; }

// Returns the next field at or after the cursor, or an empty view when there
// is none (a field is never empty). Separators before the field are skipped;
// the one separator that ends the field is consumed, so the cursor stops right
// after it. At the end of the line the cursor stays there for good.
constexpr std::string_view next_field(FieldCursor& cursor, const SeparatorSet& separators) {
    const char* p = cursor.pos;
    while (p != cursor.end && separators.contains(*p)) ++p;
    const char* start = p;
    while (p != cursor.end && !separators.contains(*p)) ++p;
    const std::string_view field(start, static_cast<std::size_t>(p - start));
    cursor.pos = (p == cursor.end) ? p : p + 1;
    return field;
}

}  // namespace listing
