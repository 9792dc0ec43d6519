// The heap of the MS-DOS build, which links no C library: malloc, realloc
// and free over one region of memory (dos_heap.cpp). The tests run it on
// any machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace listing::dos {

// First fit over a region of memory, each block after a header that holds
// its size and whether it is in use. Blocks come from the region's two
// ends: most tile it from its start up, kept ones (for what a filter keeps
// from line to line) from its end down, and the room between the two is
// free. A free block at either edge of that room gives it back, and
// neighbouring free blocks are joined. So the reader's one block, alone
// at the start, grows in place, and what a filter keeps, at the end, grows
// in place down. The header is of 32-bit fields on every machine, so that
// the tests on any host lay out blocks as the DOS programs do.
class Heap {
    struct alignas(8) Header {
        std::uint32_t size;  // of the block's bytes after the header
        std::uint32_t used;
    };
    static constexpr std::size_t alignment = sizeof(Header);

public:
    // The bytes that each block takes besides its own.
    static constexpr std::size_t block_overhead = sizeof(Header);
    // What a block of size bytes takes of the region, its header included,
    // if it comes from the room between the two ends.
    static constexpr std::size_t cost_of(std::size_t size) {
        return ((size == 0 ? 1 : size) + alignment - 1) / alignment * alignment + block_overhead;
    }

    // Zero-initialized, the heap has no region; set_region gives it one.
    void set_region(char* begin, char* end);
    bool has_region() const { return begin_ != nullptr; }
    // The bytes of the region, headers included.
    std::size_t region_size() const { return static_cast<std::size_t>(end_ - begin_); }

    // As malloc, realloc and free: null when there is no room, and then a
    // block being resized is left as it was. A block keeps to the end it
    // came from.
    void* allocate(std::size_t size);
    void* reallocate(void* block, std::size_t size);
    void release(void* block);
    // The same for a kept block, from the region's end.
    void* reallocate_high(void* block, std::size_t size);

private:
    static Header* header_of(void* block) { return static_cast<Header*>(block) - 1; }
    static Header* next_of(Header* h) {
        return reinterpret_cast<Header*>(reinterpret_cast<char*>(h + 1) + h->size);
    }
    bool is_high(const void* block) const { return static_cast<const char*>(block) > high_bottom_; }
    std::size_t room() const;
    void* allocate_high(std::size_t size);
    Header* first_fit(Header* h, const char* limit, std::size_t size);
    void absorb_free_blocks_after(Header* h, const char* limit);
    void join_free_blocks(Header* h, const char* limit);
    void join_free_low_blocks();
    void join_free_high_blocks();
    // Cuts what h does not need of its bytes into a free block of its own.
    void split(Header* h, std::size_t size);

    char* begin_;
    char* low_top_;      // the end of the blocks from the start
    char* high_bottom_;  // the start of the blocks from the end
    char* end_;
};

#if defined(LISTING_MSDOS)
// Whether the program's heap holds at least bytes; and realloc for a kept
// block.
bool heap_holds(std::size_t bytes);
void* reallocate_long_lived(void* block, std::size_t size);
#endif

}  // namespace listing::dos
