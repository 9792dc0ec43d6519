// The code/data rule: segments of type public, resource and lmem are
// numbered from 1 in order, and in them each procedure gives the record
// "C <segment> <location in hex> <name>" and each variable "D ...".
#pragma once

#include <cstdint>
#include <string_view>

#include "listing_reader.h"

namespace cdlist {

class CodeDataFilter {
public:
    static constexpr listing::PhraseSet phrases{listing::procedure_at, listing::variable_at};

    // A Segment line that holds "type public", "type resource" or
    // "type lmem" anywhere gets the next number; any other switches
    // listing off without using one. Never fails.
    bool segment_line(const listing::Line& line);

    void symbol_line(const listing::Line& line, listing::RecordWriter& out);

private:
    // 16 bits wide: the 65536th counted segment is number 0, so unlisted.
    std::uint16_t counter_ = 0;
    std::uint16_t current_ = 0;  // 0 while the current segment is not listed
    listing::DecimalText current_text_;  // current_ as the records write it
};

}  // namespace cdlist
