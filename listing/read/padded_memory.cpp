/*
 * Grows and frees padded buffers through one table of allocation functions, and copies texts into
 * them.
 */
#include "read/padded_memory.h"

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "read/allocator.h"

namespace listing {

Allocator allocator = {std::realloc, platform::reallocate_long_lived, std::free};

PaddedBuffer::~PaddedBuffer() { allocator.release(data_); }

bool PaddedBuffer::resize(std::size_t size) {
    // Otherwise the sum below would wrap to a tiny request.
    if (size > static_cast<std::size_t>(-1) - read_margin) return false;
    void* resized = (long_lived_ ? allocator.reallocate_long_lived : allocator.reallocate)(data_, size + read_margin);
    // data_ still owns the old block, which a failed realloc leaves allocated.
    if (resized == nullptr) return false;
    data_ = static_cast<char*>(resized);
    size_ = size;
    std::memset(data_ + size, 0, read_margin);
    return true;
}

bool OwnedText::assign(std::string_view text) {
    size_ = 0;
    if (text.empty()) return true;
    // Never shrinks: after 12 bytes, a text of 5 leaves 7 old ones, still readable, before the
    // margin.
    if (text.size() > bytes_.size() && !bytes_.resize(text.size())) return false;
    std::memcpy(bytes_.data(), text.data(), text.size());
    size_ = text.size();
    return true;
}

}  // namespace listing
