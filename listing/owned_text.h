// A text that outlives the line it was copied from (entrylist's current
// segment name), kept with the padding that lets the writer copy it fast.
#pragma once

#include <cstddef>
#include <string_view>

#include "padded_text.h"

namespace listing {

class OwnedText {
public:
    OwnedText() = default;
    ~OwnedText();
    OwnedText(const OwnedText&) = delete;
    OwnedText& operator=(const OwnedText&) = delete;

    // Replaces the text with a copy of text. False, and the text is empty,
    // if memory for it could not be had.
    bool assign(std::string_view text);

    PaddedText text() const;
    bool empty() const { return size_ == 0; }

private:
    char* data_ = nullptr;  // capacity_ + read_margin bytes
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace listing
