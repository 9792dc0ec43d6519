// A line of the listing as the reader hands it out: its text, without the
// line end, in the reader's buffer, with the reader's index of it. Valid
// until the next read.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_classes.h"
#include "padded_text.h"
#include "phrases.h"

namespace listing {

class LineReader;
struct SymbolLine;

class Line {
public:
    std::string_view text() const { return {base_ + start_, stop_ - start_}; }
    // The buffer is padded after every line.
    PaddedText padded_text() const { return PaddedText::assume_padded(text()); }

    // Whether p may stand anywhere in the line: false means that it does
    // not, true that its first two bytes do (or that p is not indexed).
    // A quick test before the line is split.
    bool may_hold(phrase p) const {
        const std::uint64_t* starts = index_->bits[class_of(p)];
        return starts == nullptr || find_byte_class(starts, start_, stop_) < stop_;
    }

private:
    friend class LineReader;
    friend SymbolLine split_symbol_line(const Line& line);

    const char* base_ = nullptr;  // the reader's buffer; offsets count from here
    const ByteClassIndex* index_ = nullptr;
    std::size_t start_ = 0;
    std::size_t stop_ = 0;
};

}  // namespace listing
