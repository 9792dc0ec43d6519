// A line of the listing as the reader hands it out.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_classes.h"

namespace listing {

class LineReader;

// A line as the reader hands it out: its text, without the line end, and
// the reader's index of it. Valid until the next read.
class Line {
public:
    std::string_view text() const { return {base_ + start_, stop_ - start_}; }

    // First offset at or after from (offsets count from the start of the
    // text) whose byte is of class c, or text().size() if there is none.
    std::size_t find_class(byte_class c, std::size_t from) const {
        return find_byte_class(index_.of(c), start_ + from, stop_) - start_;
    }

    // The end of the bytes read with the line: those behind its text, up
    // to here, may be read too (and never matter).
    const char* readable_end() const { return base_ + read_end_; }

    // Whether the text holds a byte of class c at all.
    bool has_class(byte_class c) const { return find_class(c, 0) < stop_ - start_; }

private:
    friend class LineReader;
    const char* base_ = nullptr;
    ByteClassIndex index_;
    std::size_t start_ = 0;
    std::size_t stop_ = 0;
    std::size_t read_end_ = 0;
};

}  // namespace listing
