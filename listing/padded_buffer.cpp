/*
 * Resizes a heap block through a replaceable function, zeroes the margin past its size, and frees
 * it at destruction.
 */
#include "padded_buffer.h"

#include <cstdlib>
#include <cstring>

namespace listing {

Reallocation reallocation = std::realloc;

PaddedBuffer::~PaddedBuffer() { std::free(data_); }

bool PaddedBuffer::resize(std::size_t size) {
    // Otherwise the sum below could wrap round to a tiny request.
    if (size > static_cast<std::size_t>(-1) - read_margin) return false;
    void* resized = reallocation(data_, size + read_margin);
    if (resized == nullptr) return false;
    data_ = static_cast<char*>(resized);
    size_ = size;
    // After shrinking, the margin would otherwise still hold old text.
    std::memset(data_ + size, 0, read_margin);
    return true;
}

}  // namespace listing
