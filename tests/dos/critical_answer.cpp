// ANSWER.COM, a helper of the DOS test run:
//     ANSWER N
// sets a critical-error handler that answers N (0 Ignore, 1 Retry, 2 Abort,
// 3 Fail) whatever DOS allows, and writes a byte to standard output; exits
// with 10 if the write was done, 11 if it failed with error 83 (what a Fail
// gives), 12 if it failed otherwise. Run under RAISE /W:1, it shows what
// RAISE makes of each answer, which must be what MS-DOS makes of it: the
// leg holds RAISE itself to DOS's rules with it.
#include "dos_calls.h"

extern "C" {
std::uint16_t answer_al;
}

asm(".code16\n"
    "answer_handler:\n"
    "    movb %cs:answer_al, %al\n"
    "    iret\n"
    ".code16gcc\n");
extern "C" void answer_handler() asm("answer_handler");

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] < '0' || argv[1][0] > '3' || argv[1][1] != '\0') return 250;
    answer_al = static_cast<std::uint16_t>(argv[1][0] - '0');
    // Set interrupt vector (25h) of int 24h: DOS puts the old one back at
    // the end.
    asm volatile("int $0x21"
                 :
                 : "a"(0x2524), "d"(static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(answer_handler)))
                 : "memory");
    unsigned ax = 0x4000;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "b"(1), "c"(1), "d"("x") : "memory");
    if (!carry) return 10;
    return (ax & 0xFFFF) == 0x53 ? 11 : 12;
}
