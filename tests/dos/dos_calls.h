// What the helpers of the DOS test run share: the DOS functions they call,
// each with the registers that DOS documents as its outputs, and the two
// ways of starting a program. Helpers only: the filters need none of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dos_runtime.h"

extern "C" char __program_end[];

namespace dos_test {

inline unsigned own_segment() {
    unsigned value;
    asm("movw %%ds, %w0" : "=r"(value));
    return value & 0xFFFF;
}

// The PSP starts the segment; the compiler must not see a null pointer.
inline const char* psp() {
    const char* p;
    asm("xorl %0, %0" : "=r"(p));
    return p;
}

// The end of the program's memory, as the start-up code sets it.
inline std::uint32_t memory_top() { return reinterpret_cast<std::uintptr_t>(listing::dos::stack_top); }

// Open (3Dh) with an access mode in AL: 0 read, 1 write; the handle or -1.
inline int open_file(const char* path, unsigned mode) {
    unsigned ax = 0x3D00 | mode;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "d"(path) : "memory");
    return carry ? -1 : static_cast<int>(ax & 0xFFFF);
}

// Create or truncate (3Ch); the handle or -1.
inline int create_file(const char* path) {
    unsigned ax = 0x3C00;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "c"(0), "d"(path) : "memory");
    return carry ? -1 : static_cast<int>(ax & 0xFFFF);
}

// Read (3Fh) and write (40h): the count moved, or -1.
inline int read_file(int handle, char* buffer, unsigned count) {
    unsigned ax = 0x3F00;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "b"(handle), "c"(count), "d"(buffer) : "memory");
    return carry ? -1 : static_cast<int>(ax & 0xFFFF);
}

inline int write_file(int handle, const char* data, unsigned count) {
    unsigned ax = 0x4000;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "b"(handle), "c"(count), "d"(data) : "memory");
    return carry ? -1 : static_cast<int>(ax & 0xFFFF);
}

// Close (3Eh) and force duplicate (46h: handle to becomes a copy of from).
inline bool close_file(int handle) {
    unsigned ax = 0x3E00;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "b"(handle) : "memory");
    return !carry;
}

inline bool duplicate_onto(int from, int to) {
    unsigned ax = 0x4600;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "b"(from), "c"(to) : "memory");
    return !carry;
}

// The return code of the program that ended last (4Dh), its low byte.
inline int last_status() {
    unsigned ax = 0x4D00;
    asm volatile("int $0x21" : "+a"(ax) : : "memory");
    return static_cast<int>(ax & 0xFF);
}

// Joins argv[from] up to argv[count - 1] with a blank between them into
// text, of size bytes: as much of them as it holds, and a NUL.
inline void join_arguments(char* const* argv, int from, int count, char* text, std::size_t size) {
    std::size_t n = 0;
    for (int a = from; a < count; ++a) {
        if (n > 0 && n < size - 1) text[n++] = ' ';
        for (const char* c = argv[a]; *c != '\0' && n < size - 1; ++c) text[n++] = *c;
    }
    text[n] = '\0';
}

// The parameter block of EXEC (4Bh).
struct [[gnu::packed]] ExecBlock {
    std::uint16_t environment;  // 0: a copy of ours
    std::uint16_t tail_offset, tail_segment;
    std::uint16_t fcb1_offset, fcb1_segment;
    std::uint16_t fcb2_offset, fcb2_segment;
    // Filled by function 4B01h: the program's first SS:SP and CS:IP.
    std::uint16_t sp, ss, ip, cs;
};

// Runs program with arguments (blank-separated, at most 125 bytes), then
// after with its exit status, or -1 if it could not be started, and exits
// with what after returns. Before that, the helper moves its stack down
// behind its own .bss and cuts its block there, so that DOS has the rest
// for the program. With stack_at_top, the program starts as some DOS
// kernels start a .COM in a block under 64 KiB, with SP at the block's top
// rather than at FFFE as DOSBox leaves it. With block_bytes (a multiple of
// 16) other than 0, the program's block is cut to that size once DOS has
// loaded it, and its PSP says so.
// Called, when set, once the helper's block is cut back and before the
// program is loaded: memory that the helper takes for itself then stays out
// of the program's way.
extern void (*before_program)();

[[noreturn]] void run_program(const char* program, const char* arguments, bool stack_at_top, unsigned block_bytes,
                              int (*after)(int status));

}  // namespace dos_test
