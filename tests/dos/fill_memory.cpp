// FILLMEM.COM, a helper of the DOS test run: fills the memory that DOS gave
// it, from the end of its own code up to the top, with 0xA5, and exits. The
// next program is loaded into the same memory, so that one that reads a
// byte it has not written, such as a .bss left unclear, sees the pattern and
// not the zeros that an emulator may start with.
#include <cstdint>

namespace {

constexpr unsigned char pattern = 0xA5;

unsigned own_segment() {
    unsigned value;
    asm("movw %%ds, %w0" : "=r"(value));
    return value & 0xFFFF;
}

// Fills count bytes (count <= 0x8000) at segment:offset (offset + count <=
// 0x10000), so that neither the 16- nor the 32-bit form of the string
// operation's registers wraps.
void fill(unsigned segment, unsigned offset, unsigned count) {
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\trep stosb\n\tpopw %%es"
                 : "+D"(offset), "+c"(count)
                 : "r"(segment), "a"(pattern)
                 : "memory");
}

}  // namespace

extern "C" char __program_end[];

int main(int, char**) {
    const unsigned own = own_segment();
    // The PSP's word at 2: the first segment past the memory DOS gave.
    const char* psp;
    asm("xorl %0, %0" : "=r"(psp));
    const unsigned top = *reinterpret_cast<const std::uint16_t*>(psp + 2);
    // The own segment from the program's end to a little below the stack.
    unsigned sp;
    asm("movl %%esp, %0" : "=r"(sp));
    for (unsigned at = reinterpret_cast<std::uintptr_t>(__program_end); at + 512 < sp;) {
        const unsigned room = sp - 512 - at;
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
