// What every PaddedBuffer (padded_memory.h) grows and frees by: std::realloc
// and std::free, or in the tests a realloc that fails on demand, so that
// each way of running out of memory can be run, or a heap of the size that
// an MS-DOS program has. The one mutable global of the reader, set only by
// tests.
#pragma once

#include <cstddef>

namespace listing {

struct Allocator {
    void* (*reallocate)(void* block, std::size_t size);
    void* (*reallocate_long_lived)(void* block, std::size_t size);
    void (*release)(void* block);
};
extern Allocator allocator;

}  // namespace listing
