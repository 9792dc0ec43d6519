// The two fields of a symbol line, found by the reader's index: the name by
// the name separators, then the description by the description separators
// from the byte after the one that ended the name.
#pragma once

#include "description.h"
#include "line.h"
#include "padded_text.h"
#include "separator_set.h"

namespace listing {

struct SymbolLine {
    PaddedText name;          // empty when the line holds no field at all
    Description description;  // empty when there is no description field
};

inline SymbolLine split_symbol_line(const Line& line) {
    const char* const base = line.base_;
    const std::size_t stop = line.stop_;
    // Separators before a field are rare, and a byte loop predicts well.
    std::size_t i = line.start_;
    while (i < stop && name_separators.contains(base[i])) ++i;
    // A missing field is an empty one at the end of the line.
    const std::size_t name_end = find_byte_class(line.index_->bits[name_end_class], i, stop);
    std::size_t j = name_end + 1;
    while (j < stop && description_separators.contains(base[j])) ++j;
    if (j > stop) j = stop;
    const std::size_t description_end = find_byte_class(line.index_->bits[description_end_class], j, stop);
    return {PaddedText::assume_padded({base + i, name_end - i}), Description(base, line.index_, j, description_end)};
}

}  // namespace listing
