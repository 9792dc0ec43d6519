// Field scanning: the fields of a line by a set of separators, and the two
// fields of a symbol line.
#pragma once

#include <string_view>

#include "line.h"
#include "separator_set.h"

namespace listing {

// A position in the current line and the line's end. Fields are views into
// the line and are valid as long as the line is.
struct FieldCursor {
    const char* pos;
    const char* end;
};

constexpr FieldCursor cursor_at_start(std::string_view line) {
    return {line.data(), line.data() + line.size()};
}

// Returns the next field at or after the cursor, or an empty view when there
// is none (a field is never empty). Separators before the field are skipped;
// the one separator that ends the field is consumed, so the cursor stops right
// behind it. At the end of the line the cursor stays there for good.
constexpr std::string_view next_field(FieldCursor& cursor, const SeparatorSet& separators) {
    const char* p = cursor.pos;
    while (p != cursor.end && separators.contains(*p)) ++p;
    const char* start = p;
    while (p != cursor.end && !separators.contains(*p)) ++p;
    const std::string_view field(start, static_cast<std::size_t>(p - start));
    cursor.pos = (p == cursor.end) ? p : p + 1;
    return field;
}

// The part of text from pos on, pos being known to lie within it: substr
// without the check, on the paths taken for every line.
constexpr std::string_view part_from(std::string_view text, std::size_t pos) {
    return {text.data() + pos, text.size() - pos};
}

struct SymbolLine {
    std::string_view name;         // empty when the line holds no field at all
    std::string_view description;  // empty when there is no description field
};

// The symbol name is the first field by the name separators; the description
// field is the next field by the description separators, so it keeps the
// spaces and colons that follow the one character that ended the name.
constexpr SymbolLine split_symbol_line(std::string_view line) {
    FieldCursor cursor = cursor_at_start(line);
    SymbolLine symbol;
    symbol.name = next_field(cursor, name_separators);
    symbol.description = next_field(cursor, description_separators);
    return symbol;
}

// The same split of a line from the reader, by its index: the name and the
// description end where the index says, not where a byte loop would stop.
inline SymbolLine split_symbol_line(const Line& line) {
    const std::string_view text = line.text();
    const std::size_t n = text.size();
    SymbolLine symbol;
    // Separators before a field are rare: a byte loop that the processor
    // predicts beats any index lookup.
    std::size_t i = 0;
    while (i < n && name_separators.contains(text[i])) ++i;
    if (i == n) return symbol;
    const std::size_t name_end = line.find_class(name_end_class, i);
    symbol.name = std::string_view(text.data() + i, name_end - i);
    std::size_t j = name_end + 1;
    while (j < n && description_separators.contains(text[j])) ++j;
    if (j >= n) return symbol;
    symbol.description = std::string_view(text.data() + j, line.find_class(description_end_class, j) - j);
    return symbol;
}

}  // namespace listing
