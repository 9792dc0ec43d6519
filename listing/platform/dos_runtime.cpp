// The runtime of the MS-DOS build: plain byte loops, and a first-fit heap
// over the memory between the end of the program and its stack. Elsewhere
// only the functions of dos_runtime.h are built, for the tests.
#include "platform/dos_runtime.h"

namespace listing::dos {

void* copy_bytes(void* to, const void* from, std::size_t count) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    for (std::size_t i = 0; i < count; ++i) d[i] = s[i];
    return to;
}

void* move_bytes(void* to, const void* from, std::size_t count) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    // Forward when the copy lies below the original, so that no byte is
    // overwritten before it is read; else from the end.
    if (reinterpret_cast<std::uintptr_t>(d) < reinterpret_cast<std::uintptr_t>(s)) {
        for (std::size_t i = 0; i < count; ++i) d[i] = s[i];
    } else {
        for (std::size_t i = count; i > 0; --i) d[i - 1] = s[i - 1];
    }
    return to;
}

void* fill_bytes(void* to, int value, std::size_t count) {
    auto* d = static_cast<unsigned char*>(to);
    for (std::size_t i = 0; i < count; ++i) d[i] = static_cast<unsigned char>(value);
    return to;
}

int compare_bytes(const void* a, const void* b, std::size_t count) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (std::size_t i = 0; i < count; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

const void* find_byte(const void* bytes, int value, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        if (p[i] == static_cast<unsigned char>(value)) return p + i;
    return nullptr;
}

std::size_t text_length(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// By halves: a count of the whole 64 bits would be a call to this.
int count_trailing_zeros(std::uint64_t value) {
    const auto low = static_cast<std::uint32_t>(value);
    if (low != 0) return __builtin_ctz(low);
    return 32 + __builtin_ctz(static_cast<std::uint32_t>(value >> 32));
}

const char* error_text(int code) {
    switch (code) {
    case access_denied:
        return "Access denied";
    case invalid_handle:
        return "Invalid handle";
    case write_protected:
        return "Write protect error";
    case not_ready:
        return "Not ready";
    case data_error:
        return "Data error";
    case seek_error:
        return "Seek error";
    case sector_not_found:
        return "Sector not found";
    case out_of_paper:
        return "Printer out of paper error";
    case write_fault:
        return "Write fault error";
    case read_fault:
        return "Read fault error";
    case general_failure:
        return "General failure";
    case disk_full:
        return "Disk full";
    }
    static char text[] = "DOS error 65535";
    constexpr std::size_t digits_at = 10;
    unsigned value = static_cast<unsigned>(code) & 0xFFFF;
    char digits[5];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < n; ++i) text[digits_at + i] = digits[n - 1 - i];
    text[digits_at + n] = '\0';
    return text;
}

int split_command_tail(const char* tail, char* text, char** arguments) {
    std::size_t length = static_cast<unsigned char>(tail[0]);
    if (length > tail_text_size - 1) length = tail_text_size - 1;
    // text's last byte ends every text, the empty one of arguments[0] too.
    text[tail_text_size - 1] = '\0';
    std::size_t argc = 0;
    arguments[argc++] = text + tail_text_size - 1;
    for (std::size_t i = 0; i < length;) {
        const char c = tail[1 + i];
        if (c == '\r') {
            text[i] = '\0';
            break;
        }
        const bool blank = c == ' ' || c == '\t';
        if (!blank && (i == 0 || text[i - 1] == '\0')) arguments[argc++] = text + i;
        text[i++] = blank ? '\0' : c;
        text[i] = '\0';
    }
    arguments[argc] = nullptr;
    return static_cast<int>(argc);
}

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

// What the compiler and the reader call by the C library's names.
namespace {

listing::dos::Heap heap;  // zero, and so without a region, until the first request

listing::dos::Heap& the_heap() {
    if (!heap.has_region()) heap.set_region(__program_end, listing::dos::stack_top - listing::dos::stack_room);
    return heap;
}

}  // namespace

bool listing::dos::heap_holds(std::size_t bytes) { return the_heap().region_size() >= bytes; }
void* listing::dos::reallocate_kept(void* block, std::size_t size) { return the_heap().reallocate_high(block, size); }

extern "C" {

void* memcpy(void* to, const void* from, std::size_t count) { return listing::dos::copy_bytes(to, from, count); }
void* memmove(void* to, const void* from, std::size_t count) { return listing::dos::move_bytes(to, from, count); }
void* memset(void* to, int value, std::size_t count) { return listing::dos::fill_bytes(to, value, count); }
int memcmp(const void* a, const void* b, std::size_t count) { return listing::dos::compare_bytes(a, b, count); }
void* memchr(const void* bytes, int value, std::size_t count) {
    return const_cast<void*>(listing::dos::find_byte(bytes, value, count));
}
std::size_t strlen(const char* text) { return listing::dos::text_length(text); }
int __ctzdi2(unsigned long long value) { return listing::dos::count_trailing_zeros(value); }

void* malloc(std::size_t size) { return the_heap().allocate(size); }
void* realloc(void* block, std::size_t size) { return the_heap().reallocate(block, size); }
void free(void* block) { the_heap().release(block); }

}  // extern "C"

#endif
