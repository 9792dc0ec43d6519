// A text that outlives the line it was copied from, kept padded so that
// the writer copies it as fast as a text of the line.
#pragma once

#include <cstddef>
#include <string_view>

#include "padded_buffer.h"
#include "padded_text.h"

namespace listing {

class OwnedText {
public:
    // Replaces the text with a copy of text. False, and the text is empty,
    // if memory for it could not be had.
    bool assign(std::string_view text);

    PaddedText text() const;
    bool empty() const { return size_ == 0; }

private:
    PaddedBuffer bytes_;  // grows to the longest text, no further
    std::size_t size_ = 0;
};

}  // namespace listing
