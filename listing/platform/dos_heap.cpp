// The heap of the MS-DOS build (dos_heap.h). Elsewhere only the Heap class
// is built, for the tests.
#include "platform/dos_heap.h"

#include "platform/dos_runtime.h"

namespace listing::dos {

namespace {

std::uintptr_t address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

void Heap::set_region(char* begin, char* end) {
    const std::uintptr_t first = (address(begin) + alignment - 1) & ~std::uintptr_t{alignment - 1};
    const std::uintptr_t last = address(end) & ~std::uintptr_t{alignment - 1};
    begin_ = begin + (first - address(begin));
    end_ = last > first ? begin_ + (last - first) : begin_;
    low_top_ = begin_;
    high_bottom_ = end_;
}

void Heap::split(Header* h, std::size_t size) {
    if (h->size - size < sizeof(Header) + alignment) return;
    auto* rest = reinterpret_cast<Header*>(reinterpret_cast<char*>(h + 1) + size);
    rest->size = static_cast<std::uint32_t>(h->size - size - sizeof(Header));
    rest->used = 0;
    h->size = static_cast<std::uint32_t>(size);
}

// Joins the free blocks right after h, up to limit, to h.
void Heap::absorb_free_blocks_after(Header* h, const char* limit) {
    for (Header* next = next_of(h); reinterpret_cast<char*>(next) < limit && next->used == 0; next = next_of(h))
        h->size += static_cast<std::uint32_t>(sizeof(Header)) + next->size;
}

// Joins each run of free blocks from h on, up to limit, into its first.
void Heap::join_free_blocks(Header* h, const char* limit) {
    for (; reinterpret_cast<char*>(h) < limit; h = next_of(h))
        if (h->used == 0) absorb_free_blocks_after(h, limit);
}

void Heap::join_free_low_blocks() {
    join_free_blocks(reinterpret_cast<Header*>(begin_), low_top_);
    // A free block at the top gives its room back.
    for (auto* h = reinterpret_cast<Header*>(begin_); reinterpret_cast<char*>(h) < low_top_; h = next_of(h))
        if (h->used == 0 && reinterpret_cast<char*>(next_of(h)) == low_top_) {
            low_top_ = reinterpret_cast<char*>(h);
            return;
        }
}

void Heap::join_free_high_blocks() {
    join_free_blocks(reinterpret_cast<Header*>(high_bottom_), end_);
    // A free block at the bottom gives its room back.
    auto* lowest = reinterpret_cast<Header*>(high_bottom_);
    if (high_bottom_ < end_ && lowest->used == 0) high_bottom_ = reinterpret_cast<char*>(next_of(lowest));
}

std::size_t Heap::room() const { return static_cast<std::size_t>(high_bottom_ - low_top_); }

namespace {

// size rounded up to a whole number of alignment units, or 0 if it cannot
// be, or if a header cannot hold it.
std::size_t rounded(std::size_t size, std::size_t alignment) {
    if (size == 0) size = 1;
    if (size > std::uint32_t{0xFFFFFFFF} - alignment) return 0;
    return (size + alignment - 1) & ~(alignment - 1);
}

}  // namespace

// First fit among the free blocks from h up to limit, or null.
Heap::Header* Heap::first_fit(Header* h, const char* limit, std::size_t size) {
    for (; reinterpret_cast<char*>(h) < limit; h = next_of(h))
        if (h->used == 0 && h->size >= size) {
            split(h, size);
            h->used = 1;
            return h;
        }
    return nullptr;
}

void* Heap::allocate(std::size_t size) {
    size = rounded(size, alignment);
    if (size == 0) return nullptr;
    if (Header* h = first_fit(reinterpret_cast<Header*>(begin_), low_top_, size)) return h + 1;
    if (room() < sizeof(Header) || size > room() - sizeof(Header)) return nullptr;
    auto* h = reinterpret_cast<Header*>(low_top_);
    h->size = static_cast<std::uint32_t>(size);
    h->used = 1;
    low_top_ = reinterpret_cast<char*>(next_of(h));
    return h + 1;
}

void* Heap::allocate_high(std::size_t size) {
    size = rounded(size, alignment);
    if (size == 0) return nullptr;
    if (Header* h = first_fit(reinterpret_cast<Header*>(high_bottom_), end_, size)) return h + 1;
    if (room() < sizeof(Header) || size > room() - sizeof(Header)) return nullptr;
    high_bottom_ -= sizeof(Header) + size;
    auto* h = reinterpret_cast<Header*>(high_bottom_);
    h->size = static_cast<std::uint32_t>(size);
    h->used = 1;
    return h + 1;
}

void* Heap::reallocate(void* block, std::size_t size) {
    if (block == nullptr) return allocate(size);
    if (is_high(block)) return reallocate_high(block, size);
    size = rounded(size, alignment);
    if (size == 0) return nullptr;
    Header* h = header_of(block);
    const std::size_t had = h->size;
    // In place if it can be: the free blocks after it joined to it, and,
    // for the block at the top, the room above.
    absorb_free_blocks_after(h, low_top_);
    if (reinterpret_cast<char*>(next_of(h)) == low_top_ && size > h->size && size - h->size <= room()) {
        h->size = static_cast<std::uint32_t>(size);
        low_top_ = reinterpret_cast<char*>(next_of(h));
    }
    if (h->size >= size) {
        split(h, size);
        join_free_low_blocks();
        return block;
    }
    void* moved = allocate(size);
    if (moved == nullptr) {
        split(h, had);
        join_free_low_blocks();
        return nullptr;
    }
    copy_bytes(moved, block, had);
    release(block);
    return moved;
}

void* Heap::reallocate_high(void* block, std::size_t size) {
    if (block == nullptr) return allocate_high(size);
    if (!is_high(block)) return reallocate(block, size);
    size = rounded(size, alignment);
    if (size == 0) return nullptr;
    Header* h = header_of(block);
    const std::size_t had = h->size;
    absorb_free_blocks_after(h, end_);
    if (h->size >= size) {
        split(h, size);
        join_free_high_blocks();
        return block;
    }
    // The lowest block grows down into the room below it: its header and
    // bytes move down by what it lacks.
    if (reinterpret_cast<char*>(h) == high_bottom_ && size - h->size <= room()) {
        const std::size_t more = size - h->size;
        auto* moved = reinterpret_cast<Header*>(reinterpret_cast<char*>(h) - more);
        move_bytes(moved, h, sizeof(Header) + had);
        moved->size += static_cast<std::uint32_t>(more);
        high_bottom_ = reinterpret_cast<char*>(moved);
        return moved + 1;
    }
    void* moved = allocate_high(size);
    if (moved == nullptr) {
        split(h, had);
        join_free_high_blocks();
        return nullptr;
    }
    copy_bytes(moved, block, had);
    release(block);
    return moved;
}

void Heap::release(void* block) {
    if (block == nullptr) return;
    header_of(block)->used = 0;
    if (is_high(block))
        join_free_high_blocks();
    else
        join_free_low_blocks();
}

}  // namespace listing::dos

#if defined(LISTING_MSDOS)

// malloc, realloc and free, over the memory between the program's end and
// its stack, and what the programs ask of the heap itself.
namespace {

listing::dos::Heap heap;  // zero, and so without a region, until the first request

listing::dos::Heap& the_heap() {
    if (!heap.has_region()) heap.set_region(__program_end, listing::dos::stack_top - listing::dos::stack_room);
    return heap;
}

}  // namespace

bool listing::dos::heap_holds(std::size_t bytes) { return the_heap().region_size() >= bytes; }
void* listing::dos::reallocate_long_lived(void* block, std::size_t size) { return the_heap().reallocate_high(block, size); }

extern "C" {

void* malloc(std::size_t size) { return the_heap().allocate(size); }
void* realloc(void* block, std::size_t size) { return the_heap().reallocate(block, size); }
void free(void* block) { the_heap().release(block); }

}  // extern "C"

#endif
