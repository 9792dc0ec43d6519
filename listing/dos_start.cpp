// The start of an MS-DOS .COM program. DOS loads the file at offset 0x100
// of one segment, which CS, DS, ES and SS all name, with the program segment
// prefix (PSP) in the 256 bytes below it and the stack pointer at the top of
// the segment. It clears nothing: the .bss is cleared here, the constructors
// of globals run, and the command line is read from the PSP before main.
#include <cstddef>

#include "dos_runtime.h"

extern "C" char __bss_start[], __bss_end[];
extern "C" void (*__init_array_start[])(), (*__init_array_end[])();

int main(int argc, char** argv);

namespace listing::dos {
char* stack_top;
}

// The compiler addresses the stack through ESP, whose upper half DOS may
// leave set; the string operations go up.
asm(".section .text.start,\"ax\",@progbits\n"
    ".globl _start\n"
    "_start:\n"
    "    cld\n"
    "    movzwl %sp, %esp\n"
    "    call dos_start\n");

namespace {

// The PSP's copy of the command line: a count at 0x80, then the text,
// ended by a CR, as DOS took it after the program's name.
constexpr std::size_t command_tail = 0x80;
constexpr std::size_t most_arguments = 64;

char arguments_text[128];
char* arguments[most_arguments + 2];

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Splits the command tail at blanks. argv[0] is empty: DOS gives the
// program's name elsewhere, and no one here reads it.
int read_arguments() {
    // The PSP starts the segment. The compiler must not see a null pointer
    // in its address, which it would take for a fault.
    const char* psp;
    asm("xorl %0, %0" : "=r"(psp));
    std::size_t length = static_cast<unsigned char>(psp[command_tail]);
    if (length > sizeof arguments_text - 1) length = sizeof arguments_text - 1;
    int argc = 0;
    arguments[argc++] = arguments_text + sizeof arguments_text - 1;  // never written: ""
    std::size_t i = 0;
    while (i < length) {
        const char c = psp[command_tail + 1 + i];
        if (c == '\r') break;
        if (is_blank(c)) {
            arguments_text[i++] = '\0';
            continue;
        }
        if (argc <= static_cast<int>(most_arguments) && (i == 0 || arguments_text[i - 1] == '\0'))
            arguments[argc++] = arguments_text + i;
        arguments_text[i++] = c;
    }
    arguments_text[i] = '\0';
    arguments[argc] = nullptr;
    return argc;
}

[[noreturn]] void exit_with(int status) {
    asm volatile("int $0x21" : : "a"(0x4C00 | (status & 0xFF)));
    __builtin_unreachable();
}

}  // namespace

extern "C" [[noreturn, gnu::used]] void dos_start() {
    for (char* p = __bss_start; p != __bss_end; ++p) *p = 0;
    listing::dos::stack_top = static_cast<char*>(__builtin_frame_address(0));
    for (auto* constructor = __init_array_start; constructor != __init_array_end; ++constructor) (*constructor)();
    const int argc = read_arguments();
    exit_with(main(argc, arguments));
}
