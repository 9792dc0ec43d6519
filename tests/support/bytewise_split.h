// The byte loops that the reader's indexed scans are tested against: the
// split of a symbol line as two calls of next_field, and the search for a
// phrase a byte at a time.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "fields/fields.h"

namespace testing_support {

struct SymbolFields {
    std::string_view name;         // empty when the line holds no field at all
    std::string_view description;  // empty when there is no description field
};

// The symbol name is the first field by the name separators; the description
// field is the next field by the description separators, so it keeps the
// spaces and colons that follow the one character that ended the name.
constexpr SymbolFields split_symbol_line_bytewise(std::string_view line) {
    listing::FieldCursor cursor = listing::cursor_at_start(line);
    SymbolFields fields;
    fields.name = listing::next_field(cursor, listing::name_separators);
    fields.description = listing::next_field(cursor, listing::description_separators);
    return fields;
}

// Position of the first occurrence of a non-empty phrase in text, compared
// byte for byte and not bound to word boundaries, or listing::no_position.
inline std::size_t find_phrase_bytewise(std::string_view text, std::string_view phrase) {
    if (phrase.size() > text.size()) return listing::no_position;
    for (std::size_t at = 0; at + phrase.size() <= text.size(); ++at)
        if (std::memcmp(text.data() + at, phrase.data(), phrase.size()) == 0) return at;
    return listing::no_position;
}

}  // namespace testing_support
