// The start of an MS-DOS .COM program. DOS loads the file at offset 0x100
// of the memory block it gives the program, with the program segment prefix
// (PSP) in the 256 bytes below it and CS, DS, ES and SS all naming the
// block's first segment. The program owns that block and nothing past it:
// the PSP's word at offset 2 is the first segment after it, which may come
// well before the end of a 64 KiB segment. Where DOS leaves the stack
// pointer varies (DOSBox at FFFE whatever the block, other kernels at the
// block's top), so the start sets its own.
//
// The code up to the processor check is 8086 code, so that an older
// processor gets a message rather than a hang. Then: the memory that a run
// needs is checked before anything is written into it, the .bss is cleared,
// and the command line is split before main.
#include <cstddef>
#include <cstdint>

#include "platform/dos_runtime.h"
#include "platform/platform.h"

extern "C" char __bss_start[], __bss_end[];
// The program's 8.3 name, which the messages of the start begin with;
// each program's build writes it (CMakeLists.txt, listing_dos_program).
extern "C" const char dos_program_name[];

int main(int argc, char** argv);

namespace listing::dos {
char* stack_top;
}

namespace {

// The memory from the start of the segment that a run needs: the program,
// its stack and the least heap (platform.h).
char* const memory_needed = __program_end + listing::dos::stack_room + listing::platform::least_heap;

}  // namespace

// The first instructions. SI keeps the block's paragraphs, at most 64 KiB
// of them, and SP goes to their top: a multiple of 16, so that every slot
// of the 32-bit stack is aligned, and 0 for a whole segment, where the
// first push wraps to FFFC. Nothing is pushed before, so no byte past the
// block is written whatever SP DOS left.
//
// An 8086 or 80186 keeps FLAGS bits 12-15 set, an 80286 in real mode keeps
// bits 12-14 clear; a 386 lets both be changed.
//
// Messages go to standard error (function 40h, handle 2), as every other
// message of the programs does; they and the name they begin with stand
// in .text.start, at the start of the file, so that the stack can do them
// no harm when the block is no larger than the file.
extern "C" [[gnu::naked, gnu::section(".text.start"), gnu::used]] void _start() {
    asm(".code16\n"
        "    cld\n"
        "    movw 2, %%ax\n"
        "    movw %%cs, %%bx\n"
        "    subw %%bx, %%ax\n"
        "    cmpw $0x1000, %%ax\n"
        "    jbe 1f\n"
        "    movw $0x1000, %%ax\n"
        "1:  movw %%ax, %%si\n"
        "    movb $4, %%cl\n"
        "    shlw %%cl, %%ax\n"
        "    movw %%ax, %%sp\n"
        "    pushfw\n"
        "    popw %%dx\n"
        "    movw %%dx, %%ax\n"
        "    andw $0x0FFF, %%ax\n"
        "    pushw %%ax\n"
        "    popfw\n"
        "    pushfw\n"
        "    popw %%ax\n"
        "    andw $0xF000, %%ax\n"
        "    cmpw $0xF000, %%ax\n"
        "    je 2f\n"
        "    movw %%dx, %%ax\n"
        "    orw $0x7000, %%ax\n"
        "    pushw %%ax\n"
        "    popfw\n"
        "    pushfw\n"
        "    popw %%ax\n"
        "    pushw %%dx\n"
        "    popfw\n"
        "    testw $0x7000, %%ax\n"
        "    jz 2f\n"
        // A 386 or later from here on.
        "    movzwl %%sp, %%esp\n"
        "    movzwl %%si, %%esi\n"
        "    shll $4, %%esi\n"
        "    cmpl %[needed], %%esi\n"
        "    jb 3f\n"
        "    pushl %%esi\n"
        "    calll dos_start\n"
        "2:  movw $4f, %%si\n"
        "    movw $(5f - 4f), %%cx\n"
        "    jmp 6f\n"
        "3:  movw $5f, %%si\n"
        "    movw $(7f - 5f), %%cx\n"
        // Writes the program's name, then CX bytes at SI; exits with status 1.
        "6:  pushw %%cx\n"
        "    movw $dos_program_name, %%di\n"
        "    movw %%di, %%dx\n"
        "    xorb %%al, %%al\n"
        "    movw $0xFFFF, %%cx\n"
        "    repne scasb\n"
        "    notw %%cx\n"
        "    decw %%cx\n"
        "    movw $2, %%bx\n"
        "    movb $0x40, %%ah\n"
        "    int $0x21\n"
        "    popw %%cx\n"
        "    movw %%si, %%dx\n"
        "    movw $2, %%bx\n"
        "    movb $0x40, %%ah\n"
        "    int $0x21\n"
        "    movw $0x4C01, %%ax\n"
        "    int $0x21\n"
        "4:  .ascii \": needs an 80386 or later processor\\r\\n\"\n"
        "5:  .ascii \": not enough memory\\r\\n\"\n"
        "7:\n"
        // For the test run: what a run needs beyond the program, as a
        // symbol of the ELF file.
        "    .globl dos_stack_and_least_heap\n"
        "    .set dos_stack_and_least_heap, %c[beyond]\n"
        "    .code16gcc\n"
        :
        : [needed] "i"(memory_needed), [beyond] "i"(listing::dos::stack_room + listing::platform::least_heap));
}

namespace {

// The PSP's copy of the command line, and what main gets of it.
constexpr std::size_t command_tail = 0x80;
char arguments_text[listing::dos::tail_text_size];
char* arguments[listing::dos::most_arguments + 2];

// The PSP starts the segment. The compiler must not see a null pointer in
// its address, which it would take for a fault.
const char* psp() {
    const char* p;
    asm("xorl %0, %0" : "=r"(p));
    return p;
}

[[noreturn]] void exit_with(int status) {
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}

}  // namespace

// top: the end of the memory that the program owns, at most 64 KiB.
extern "C" [[noreturn, gnu::used]] void dos_start(std::uint32_t top) {
    for (char* p = __bss_start; p != __bss_end; ++p) *p = 0;
    listing::dos::stack_top = reinterpret_cast<char*>(static_cast<std::uintptr_t>(top));
    const int argc = listing::dos::split_command_tail(psp() + command_tail, arguments_text, arguments);
    exit_with(main(argc, arguments));
}
