// The one owner of padded memory: bytes with read_margin readable bytes
// after them. The reader's buffer and index, a copied segment name and
// the tests' texts are all held in one, so that a text handed out from any
// of them may be read as far as padded_text.h allows.
#pragma once

#include <cstddef>

#include "padded_text.h"

namespace listing {

// What every PaddedBuffer grows by: std::realloc, or in the tests one that
// fails on demand, so that each way of running out of memory can be run.
using Reallocation = void* (*)(void* block, std::size_t size);
extern Reallocation reallocation;

class PaddedBuffer {
public:
    PaddedBuffer() = default;
    ~PaddedBuffer();
    PaddedBuffer(const PaddedBuffer&) = delete;
    PaddedBuffer& operator=(const PaddedBuffer&) = delete;

    // Makes it size bytes, keeping those it had up to that size, with a
    // margin of zeros after them. False, and nothing changed, if the
    // memory cannot be had. Exactly that much is allocated, so that under
    // AddressSanitizer a read past the margin shows.
    bool resize(std::size_t size);

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace listing
