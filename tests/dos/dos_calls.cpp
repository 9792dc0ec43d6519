#include "dos_calls.h"

namespace dos_test {
namespace {

// EXEC may change every register but CS and IP, and a program that ends
// comes back with SS:SP as DOS saved them: the helper's own are kept where
// CS can find them.
extern "C" std::uint32_t saved_sp asm("dos_test_saved_sp");
std::uint32_t saved_sp;

ExecBlock block;
char tail[128];
char no_fcb[16];

// The stack that run_program moves to, behind the helper's .bss.
constexpr unsigned small_stack = 2048;

std::uint16_t peek(unsigned segment, unsigned offset) {
    std::uint16_t value;
    asm volatile("pushw %%es\n\tmovw %w1, %%es\n\tmovw %%es:(%w2), %0\n\tpopw %%es"
                 : "=r"(value)
                 : "r"(segment), "b"(offset)
                 : "memory");
    return value;
}

void poke(unsigned segment, unsigned offset, std::uint16_t value) {
    asm volatile("pushw %%es\n\tmovw %w0, %%es\n\tmovw %w2, %%es:(%w1)\n\tpopw %%es"
                 :
                 : "r"(segment), "b"(offset), "r"(value)
                 : "memory");
}

// Resize memory block (4Ah) of the block at segment to paragraphs.
bool resize_block(unsigned segment, unsigned paragraphs) {
    bool carry;
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\tint $0x21\n\tpopw %%es"
                 : "=@ccc"(carry), "+b"(paragraphs)
                 : "r"(segment), "a"(0x4A00)
                 : "memory");
    return !carry;
}

// What DOS may change when it runs a program, kept on the stack, with the
// stack where CS can find it; and taken back.
#define KEEP_REGISTERS "pushl %%ebp\n\tpushw %%ds\n\tpushw %%es\n\tmovl %%esp, %%cs:dos_test_saved_sp\n\t"
#define TAKE_BACK_REGISTERS \
    "movw %%cs, %%bp\n\tmovw %%bp, %%ss\n\tmovl %%cs:dos_test_saved_sp, %%esp\n\tpopw %%es\n\tpopw %%ds\n\tpopl %%ebp"

// EXEC (4Bh) with function ax: 4B00h runs the program and returns when it
// ends, 4B01h loads it and fills block's SS:SP and CS:IP.
bool exec(unsigned ax, const char* path) {
    bool carry;
    asm volatile(
        KEEP_REGISTERS
        "int $0x21\n\t"
        TAKE_BACK_REGISTERS
        : "=@ccc"(carry), "+a"(ax)
        : "d"(path), "b"(&block)
        : "ecx", "esi", "edi", "memory");
    return !carry;
}

// Starts the program that 4B01h loaded, with SP at the top of its block
// and a zero word there, as a kernel does that puts it there, or where DOS
// put it: DOS comes back at 1: when the program ends, through the
// terminate address in its PSP, which is set to that. A block of
// block_bytes is cut to that first.
bool start_loaded(bool stack_at_top, unsigned block_bytes) {
    const unsigned child = block.cs;  // a .COM starts at its PSP's segment
    if (block_bytes != 0) {
        if (!resize_block(child, block_bytes / 16)) return false;
        poke(child, 2, static_cast<std::uint16_t>(child + block_bytes / 16));
    }
    const std::uint32_t paragraphs = peek(child, 2) - child;
    const std::uint32_t top = paragraphs >= 0x1000 ? 0x10000 : paragraphs * 16;
    const unsigned sp = stack_at_top ? top - 2 : block.sp;
    if (stack_at_top) poke(child, sp, 0);
    // Set PSP (50h): the program's is the current one while it runs.
    asm volatile("int $0x21" : : "a"(0x5000), "b"(child) : "memory");
    unsigned segment = child, stack = sp, code = block.cs, entry = block.ip;
    asm volatile(
        KEEP_REGISTERS
        "movw %%bx, %%es\n\t"
        "movw $1f, %%es:0x0A\n\t"
        "movw %%cs, %%es:0x0C\n\t"
        "cli\n\t"
        "movw %%bx, %%ss\n\t"
        "movzwl %%cx, %%esp\n\t"
        "sti\n\t"
        "movw %%bx, %%ds\n\t"
        "pushw %%si\n\t"
        "pushw %%di\n\t"
        "xorw %%ax, %%ax\n\t"
        "lretw\n"
        "1:\n\t"
        TAKE_BACK_REGISTERS
        : "+b"(segment), "+c"(stack), "+S"(code), "+D"(entry)
        :
        : "eax", "edx", "memory");
    return true;
}

struct Run {
    const char* program;
    bool stack_at_top;
    unsigned block_bytes;
    int (*after)(int status);
};

[[noreturn]] void exit_with(int status) {
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}

// The helper's block is cut behind this stack, so the one it came from
// may be the program's memory: it never goes back there.
[[noreturn]] void run_on_small_stack(const Run* what) {
    const Run run = *what;
    const std::uint32_t end = reinterpret_cast<std::uintptr_t>(__program_end);
    const std::uint32_t top = ((end + 15) & ~std::uint32_t{15}) + small_stack;
    if (!resize_block(own_segment(), top / 16)) exit_with(run.after(-1));
    if (before_program != nullptr) before_program();
    const unsigned segment = own_segment();
    block.environment = 0;
    block.tail_offset = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(tail));
    block.fcb1_offset = block.fcb2_offset = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(no_fcb));
    block.tail_segment = block.fcb1_segment = block.fcb2_segment = static_cast<std::uint16_t>(segment);
    if (!run.stack_at_top && run.block_bytes == 0)
        exit_with(run.after(exec(0x4B00, run.program) ? last_status() : -1));
    if (!exec(0x4B01, run.program)) exit_with(run.after(-1));
    if (!start_loaded(run.stack_at_top, run.block_bytes)) exit_with(run.after(-1));
    exit_with(run.after(last_status()));
}

}  // namespace

void (*before_program)();

void run_program(const char* program, const char* arguments, bool stack_at_top, unsigned block_bytes,
                 int (*after)(int status)) {
    // The command tail: the arguments behind a count and a blank, ended by
    // a CR.
    std::size_t n = 0;
    if (*arguments != '\0') tail[1 + n++] = ' ';
    for (const char* a = arguments; *a != '\0' && n < sizeof tail - 3; ++a) tail[1 + n++] = *a;
    tail[0] = static_cast<char>(n);
    tail[1 + n] = '\r';
    const Run run{program, stack_at_top, block_bytes, after};
    const std::uint32_t end = reinterpret_cast<std::uintptr_t>(__program_end);
    const std::uint32_t top = ((end + 15) & ~std::uint32_t{15}) + small_stack;
    asm volatile("movl %0, %%esp\n\tpushl %1\n\tcalll *%2" : : "r"(top), "r"(&run), "r"(run_on_small_stack) : "memory");
    __builtin_unreachable();
}

}  // namespace dos_test
