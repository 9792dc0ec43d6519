// FILLMEM.COM, a helper of the DOS test run. FILLMEM fills the memory that
// DOS gave it, from the end of its own code up to a little below its stack
// at the block's top, with 0xA5, and exits. The next program is loaded into
// the same memory, so that one that reads a byte it has not written, such
// as a .bss left unclear, sees the pattern and not the zeros that an
// emulator may start with.
//
// FILLMEM /C, run after that program, checks how deep its stack went: the
// lowest byte of the stack room that no longer holds the pattern. It
// writes "stack: N bytes deep of ROOM" and exits with 1 if that comes
// within margin bytes of the room's bound, below which the heap lies.
//
// FILLMEM /M writes "memory: N bytes", the size of the block DOS gave it.
#include "dos_calls.h"

namespace {

constexpr unsigned char pattern = 0xA5;
constexpr unsigned margin = 1024;
// Below its own stack: the most that FILLMEM itself reaches, and more.
constexpr unsigned own_stack = 512;

// Fills count bytes (count <= 0x8000) at segment:offset (offset + count <=
// 0x10000), so that neither the 16- nor the 32-bit form of the string
// operation's registers wraps.
void fill(unsigned segment, unsigned offset, unsigned count) {
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\trep stosb\n\tpopw %%es"
                 : "+D"(offset), "+c"(count)
                 : "r"(segment), "a"(pattern)
                 : "memory");
}

int fill_memory() {
    const unsigned own = dos_test::own_segment();
    const unsigned top = *reinterpret_cast<const std::uint16_t*>(dos_test::psp() + 2);
    unsigned sp;
    asm("movl %%esp, %0" : "=r"(sp));
    // The own segment, inside the block, from the program's end to a
    // little below the stack.
    for (unsigned at = reinterpret_cast<std::uintptr_t>(__program_end); at + own_stack < sp;) {
        const unsigned room = sp - own_stack - at;
        const unsigned count = room < 0x8000 - (at & 0x7FFF) ? room : 0x8000 - (at & 0x7FFF);
        fill(own, at, count);
        at += count;
    }
    // Then every whole 64 KiB above it that DOS gave.
    for (unsigned segment = own + 0x1000; segment + 0x1000 <= top; segment += 0x1000) {
        fill(segment, 0, 0x8000);
        fill(segment, 0x8000, 0x8000);
    }
    return 0;
}

void write_number(unsigned value) {
    char digits[12];
    unsigned n = sizeof digits;
    do {
        digits[--n] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    dos_test::write_file(1, digits + n, sizeof digits - n);
}

int check_stack() {
    const std::uint32_t top = dos_test::memory_top();
    const char* const bound = reinterpret_cast<const char*>(top - listing::dos::stack_room);
    unsigned sp;
    asm("movl %%esp, %0" : "=r"(sp));
    // The lowest byte that is not the pattern, below this helper's own stack.
    const char* deepest = reinterpret_cast<const char*>(sp - own_stack);
    for (const char* p = bound; p < deepest; ++p)
        if (static_cast<unsigned char>(*p) != pattern) {
            deepest = p;
            break;
        }
    const unsigned depth = top - reinterpret_cast<std::uintptr_t>(deepest);
    dos_test::write_file(1, "stack: ", 7);
    write_number(depth);
    dos_test::write_file(1, " bytes deep of ", 15);
    write_number(listing::dos::stack_room);
    dos_test::write_file(1, "\r\n", 2);
    return depth + margin > listing::dos::stack_room ? 1 : 0;
}

}  // namespace

int show_memory() {
    const unsigned top = *reinterpret_cast<const std::uint16_t*>(dos_test::psp() + 2);
    dos_test::write_file(1, "memory: ", 8);
    write_number((top - dos_test::own_segment()) * 16);
    dos_test::write_file(1, " bytes\r\n", 8);
    return 0;
}

int main(int argc, char** argv) {
    const char option = argc == 2 && argv[1][0] == '/' ? static_cast<char>(argv[1][1] & ~0x20) : '\0';
    if (option == 'C') return check_stack();
    if (option == 'M') return show_memory();
    return fill_memory();
}
