// ERR2OUT.COM, a helper of the DOS test run: ERR2OUT PROGRAM [ARGUMENTS]
// runs PROGRAM with standard error on standard output, which DOS's shell
// cannot redirect by itself, and exits with its status.
#include <cstddef>
#include <cstdint>

namespace {

// EXEC may change every register but CS and IP: the stack pointer is kept
// where CS can find it.
extern "C" std::uint32_t exec_saved_sp;
std::uint32_t exec_saved_sp asm("exec_saved_sp");

struct [[gnu::packed]] ExecBlock {
    std::uint16_t environment;  // 0: a copy of ours
    std::uint16_t tail_offset, tail_segment;
    std::uint16_t fcb1_offset, fcb1_segment;
    std::uint16_t fcb2_offset, fcb2_segment;
};

char tail[128];
char no_fcb[16];

unsigned own_segment() {
    unsigned value;
    asm("movw %%ds, %w0" : "=r"(value));
    return value & 0xFFFF;
}

bool dos_call(unsigned ax, unsigned bx, unsigned cx) {
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax), "+b"(bx), "+c"(cx) : : "edx", "memory");
    return !carry;
}

bool execute(const char* path, ExecBlock* block) {
    bool carry;
    unsigned ax = 0x4B00;
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movl %%esp, %%cs:exec_saved_sp\n\t"
        "int $0x21\n\t"
        "movw %%cs, %%bp\n\t"
        "movw %%bp, %%ss\n\t"
        "movl %%cs:exec_saved_sp, %%esp\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp"
        : "=@ccc"(carry), "+a"(ax)
        : "d"(path), "b"(block)
        : "ecx", "esi", "edi", "memory");
    return !carry;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 255;
    // The program's command tail: its arguments behind a count, ended by a CR.
    std::size_t n = 0;
    for (int i = 2; i < argc; ++i) {
        tail[1 + n++] = ' ';
        for (const char* a = argv[i]; *a != '\0' && n < sizeof tail - 3; ++a) tail[1 + n++] = *a;
    }
    tail[0] = static_cast<char>(n);
    tail[1 + n] = '\r';
    const unsigned segment = own_segment();
    ExecBlock block{0, static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(tail)),
                    static_cast<std::uint16_t>(segment),
                    static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(no_fcb)),
                    static_cast<std::uint16_t>(segment),
                    static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(no_fcb)),
                    static_cast<std::uint16_t>(segment)};
    // Handle 2 a copy of handle 1; this program's memory cut to its 64 KiB,
    // so that DOS has room for the other.
    if (!dos_call(0x4600, 1, 2)) return 254;
    unsigned paragraphs = 0x1000;
    bool carry;
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\tint $0x21\n\tpopw %%es"
                 : "=@ccc"(carry), "+b"(paragraphs)
                 : "r"(segment), "a"(0x4A00)
                 : "memory");
    if (carry) return 253;
    if (!execute(argv[1], &block)) return 252;
    unsigned status = 0x4D00;
    asm volatile("int $0x21" : "+a"(status) : : "memory");
    return static_cast<int>(status & 0xFF);
}
