// Fields and phrases: the kind of a line by its first characters, the
// fields of a line by a set of separators, the two fields of a symbol line
// by the reader's index, and the phrases of a description. The numbers
// behind the phrases are read by location_number.h.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "fields/location_number.h"
#include "read/line_reader.h"

namespace listing {

// Whether the text.size() bytes at place are text's, for texts whose
// length is known where it is inlined: memcmp's result is tested only for
// 0, so that the compiler makes it a compare or two of whole words.
inline bool equal_at(const char* place, std::string_view text) {
    return std::memcmp(place, text.data(), text.size()) == 0;
}

// ---- Line kinds ---------------------------------------------------------

enum class line_kind { segment_line, protocol_line, symbol_line };

// The openings of Segment and protocol lines are compared exactly and with
// nothing skipped before; every other line, the empty one included, is a
// symbol line.
inline line_kind classify_line(std::string_view line) {
    const auto begins_with = [line](std::string_view start) {
        return line.size() >= start.size() && equal_at(line.data(), start);
    };
    if (begins_with(segment_opening)) return line_kind::segment_line;
    if (begins_with(protocol_opening)) return line_kind::protocol_line;
    return line_kind::symbol_line;
}

// The same for a line of the reader's: most lines are symbol lines, told by
// their first byte alone, which the over-read margin lets be read even when
// the line is empty.
inline line_kind classify_line(PaddedText line) {
    static_assert(over_read::first_byte == 1);
    const char first = *line.data();
    if (first != segment_opening[0] && first != protocol_opening[0]) return line_kind::symbol_line;
    return classify_line(line.view());
}

// ---- Fields by a set of separators, a byte at a time --------------------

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

// ---- The description field ----------------------------------------------

struct SymbolLine;

// The description field of a symbol line, as the rules read it: where a
// phrase stands in it, found by the index, the location number after a
// phrase, and the rest of it after a position.
class Description {
public:
    Description() = default;  // no description field

    std::string_view text() const { return {base_ + from_, to_ - from_}; }

    // Offset of the first occurrence of p in the description, or no_position.
    std::size_t find_phrase(phrase p) const;

    // The location number whose text begins right after p, found at offset
    // at; its end counts from the start of the description.
    LocationNumber number_after(phrase p, std::size_t at) const {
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
    const IndexWord* starts = index_->bits[class_of(p)];
    // Most descriptions hold no place for the phrase at all: the first look
    // comes before anything else.
    for (std::size_t at = find_byte_class(starts, from_, to_); at + wanted.size() <= to_;
         at = find_byte_class(starts, at + 1, to_)) {
        if (equal_at(base_ + at, wanted)) return at - from_;
    }
    return no_position;
}

// ---- The two fields of a symbol line ------------------------------------

// The name by the name separators, then the description by the description
// separators from the byte after the one that ended the name; both found by
// the index.
struct SymbolLine {
    PaddedText name;          // empty when the line holds no field at all
    Description description;  // empty when there is no description field
};

inline SymbolLine split_symbol_line(const Line& line) {
    const char* const base = line.buffer();
    const std::size_t stop = line.stop();
    // Separators before a field are rare, and a byte loop predicts well.
    std::size_t i = line.start();
    while (i < stop && name_separators.contains(base[i])) ++i;
    // A missing field is an empty one at the end of the line.
    const std::size_t name_end = find_byte_class(line.index().bits[name_end_class], i, stop);
    std::size_t j = name_end + 1;
    while (j < stop && description_separators.contains(base[j])) ++j;
    if (j > stop) j = stop;
    const std::size_t description_end = find_byte_class(line.index().bits[description_end_class], j, stop);
    return {PaddedText::assume_padded({base + i, name_end - i}), Description(base, &line.index(), j, description_end)};
}

}  // namespace listing
