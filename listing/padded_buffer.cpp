#include "padded_buffer.h"

#include <cstdlib>
#include <cstring>

namespace listing {

PaddedBuffer::~PaddedBuffer() { std::free(data_); }

bool PaddedBuffer::resize(std::size_t size) {
    if (size > static_cast<std::size_t>(-1) - read_margin) return false;
    void* resized = std::realloc(data_, size + read_margin);
    if (resized == nullptr) return false;
    data_ = static_cast<char*>(resized);
    // Every byte it adds is zero, the margin's among them: the scans may
    // read index words that no kernel has written yet (padded_text.h).
    const std::size_t kept = size < size_ ? size : size_;
    std::memset(data_ + kept, 0, size + read_margin - kept);
    size_ = size;
    return true;
}

}  // namespace listing
