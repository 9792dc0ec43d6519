// The small runtime of the MS-DOS build, which links no C library: the
// memory and string functions that the compiler and the reader call, and
// an allocator over one region of memory. On MS-DOS they are memcpy,
// malloc and the rest (dos_runtime.cpp); the tests run them on any machine
// under these names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace listing::dos {

void* copy_bytes(void* to, const void* from, std::size_t count);  // memcpy
void* move_bytes(void* to, const void* from, std::size_t count);  // memmove
void* fill_bytes(void* to, int value, std::size_t count);         // memset
int compare_bytes(const void* a, const void* b, std::size_t count);
const void* find_byte(const void* bytes, int value, std::size_t count);
std::size_t text_length(const char* text);
int count_trailing_zeros(std::uint64_t value);  // value != 0

// First fit over a region of memory, each block after a header that holds
// its size and whether it is in use. Blocks tile the region from its start
// up to a top, above which the region is untouched; a free block at the top
// gives its room back to it, and neighbouring free blocks are joined.
class Heap {
public:
    // Zero-initialized, the heap has no region; set_region gives it one.
    void set_region(char* begin, char* end);
    bool has_region() const { return begin_ != nullptr; }

    // As malloc, realloc and free: null when there is no room, and then a
    // block being resized is left as it was.
    void* allocate(std::size_t size);
    void* reallocate(void* block, std::size_t size);
    void release(void* block);

private:
    struct alignas(8) Header {
        std::size_t size;  // of the block's bytes after the header
        std::size_t used;
    };
    static constexpr std::size_t alignment = sizeof(Header);

    static Header* header_of(void* block) { return static_cast<Header*>(block) - 1; }
    static Header* next_of(Header* h) {
        return reinterpret_cast<Header*>(reinterpret_cast<char*>(h + 1) + h->size);
    }
    void join_free_blocks();
    // Cuts what h does not need of its bytes into a free block of its own.
    void split(Header* h, std::size_t size);

    char* begin_;
    char* top_;
    char* end_;
};

#if defined(LISTING_MSDOS)
// Set by the start-up code: the top of the stack, which grows down from
// there by at most stack_room bytes; the heap ends below that. The programs
// reach about 2 KiB deep, the output buffer included (measured under DOSBox
// over a stack filled with a pattern).
extern char* stack_top;
inline constexpr std::size_t stack_room = 4 * 1024;
#endif

}  // namespace listing::dos

#if defined(LISTING_MSDOS)
extern "C" char __program_end[];  // from the linker script
#endif
