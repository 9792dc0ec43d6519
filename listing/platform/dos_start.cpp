// The start of an MS-DOS .COM program after its first instructions
// (dos_start.S): the .bss cleared, the end of the memory that DOS gave
// noted, the command line split, main run, and its status returned to DOS.
#include <cstddef>
#include <cstdint>

#include "platform/dos_runtime.h"
#include "platform/platform.h"

int main(int argc, char** argv);

extern "C" char __bss_start[], __bss_end[];

namespace listing::dos {
char* stack_top;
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

// top: the end of the memory that the program owns, at most 64 KiB; the
// first instructions checked that the program and its stack fit below it.
extern "C" [[noreturn, gnu::used]] void dos_start(std::uint32_t top) {
    // For the first instructions and for the DOS test run: the stack's
    // room, as a symbol.
    asm(".globl dos_stack_room\n\t.set dos_stack_room, %c0" : : "i"(listing::dos::stack_room));
    for (char* p = __bss_start; p != __bss_end; ++p) *p = 0;
    listing::dos::stack_top = reinterpret_cast<char*>(static_cast<std::uintptr_t>(top));
    const int argc = listing::dos::split_command_tail(psp() + command_tail, arguments_text, arguments);
    exit_with(main(argc, arguments));
}
