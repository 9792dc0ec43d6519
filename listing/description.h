// The description field of a symbol line, as the rules read it: where a
// phrase stands in it, the location number after a phrase, and the rest of
// it after a position. Phrases the reader indexes are found by its index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_classes.h"
#include "fixed_text.h"
#include "location_number.h"
#include "padded_text.h"
#include "phrase_search.h"
#include "phrases.h"
#include "position.h"

namespace listing {

class Line;
struct SymbolLine;

class Description {
public:
    Description() = default;  // no description field

    std::string_view text() const { return {base_ + from_, to_ - from_}; }

    // Offset of the first occurrence of p in the description, or no_position.
    std::size_t find_phrase(phrase p) const;

    // The location number whose text begins right after p, found at offset
    // at; its end counts from the start of the description.
    LocationNumber number_behind(phrase p, std::size_t at) const {
        const std::size_t start = at + text_of(p).size();
        LocationNumber number = read_location_number(PaddedText::assume_padded(text()).from(start));
        number.end += start;
        return number;
    }

    // The description from offset pos (at most its size) on.
    Description rest_from(std::size_t pos) const {
        Description rest = *this;
        rest.from_ += pos;
        return rest;
    }

private:
    friend SymbolLine split_symbol_line(const Line& line);

    Description(const char* base, const ByteClassIndex* index, std::size_t from, std::size_t to)
        : base_(base), index_(index), from_(from), to_(to) {}

    const char* base_ = nullptr;  // the reader's buffer; offsets count from here
    const ByteClassIndex* index_ = nullptr;
    std::size_t from_ = 0;
    std::size_t to_ = 0;
};

// Only the places where the phrase's first two bytes stand are compared.
[[gnu::always_inline]] inline std::size_t Description::find_phrase(phrase p) const {
    const std::string_view wanted = text_of(p);
    const std::uint64_t* starts = index_->bits[class_of(p)];
    // A phrase the reader was not asked to index is still found.
    if (starts == nullptr) return find_phrase_bytewise(text(), wanted);
    // Most descriptions hold no place for the phrase at all: the first look
    // comes before anything else.
    for (std::size_t at = find_byte_class(starts, from_, to_); at + wanted.size() <= to_;
         at = find_byte_class(starts, at + 1, to_)) {
        if (text_stands_at(base_ + at, wanted)) return at - from_;
    }
    return no_position;
}

}  // namespace listing
