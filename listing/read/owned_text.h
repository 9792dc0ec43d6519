// A text that outlives the line it was copied from, such as the segment
// name that a rule keeps for the lines after its Segment line: kept padded,
// so that the writer copies it as fast as a text of the line.
#pragma once

#include <cstddef>
#include <string_view>

#include "read/padded_memory.h"

namespace listing {

class OwnedText {
public:
    // Replaces the text with a copy of text. False, and the text is empty,
    // if memory for it could not be had.
    bool assign(std::string_view text);

    PaddedText text() const;
    bool empty() const { return size_ == 0; }

private:
    // Long-lived: on MS-DOS it comes from the other end of the heap, out of
    // the way of the reader's block, which then grows in place. It grows to
    // the longest text, no further.
    PaddedBuffer bytes_{PaddedBuffer::lifetime::long_lived};
    std::size_t size_ = 0;
};

}  // namespace listing
