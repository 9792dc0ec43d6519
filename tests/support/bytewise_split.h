// The split of a symbol line as two calls of next_field, a byte at a time:
// the reference that the reader's indexed split (symbol_line.h) is tested
// against.
#pragma once

#include <string_view>

#include "fields.h"
#include "separator_set.h"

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

}  // namespace testing_support
