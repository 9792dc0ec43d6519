// RAISE.COM, a helper of the DOS test run:
//     RAISE [/C:N] [/R:N] [/W:N] [/F:N] [/2] PROGRAM [ARGUMENTS]
// runs PROGRAM under a hook of int 21h that does what DOS does when a key or
// a disk fails it, at a call of PROGRAM's that the switch names:
//     /C:N  Ctrl-C: int 23h at PROGRAM's Nth read of standard input, as DOS
//           calls it when it sees Ctrl-C or Ctrl-Break during a call
//     /R:N  a critical error, a read fault, at the Nth read of standard
//           input: int 24h, as DOS calls it, with PROGRAM's registers on
//           the stack below its own return address
//     /W:N  a critical error, a write fault, at the Nth write to standard
//           output
//     /F:N  the Nth write to standard output fails with error 83, as a call
//           does that int 24h failed, with no critical error before it
//     /2    DOS 2.0: function 30h says so, and int 24h gets no Fail
// Then it does with the handler's answer what DOS does: after a Fail, the
// call fails with error 83; after Ignore it is taken as done; after Retry
// it is made; after Abort PROGRAM ends, with exit code 0, as after int 23h
// returns with carry set. When PROGRAM has no handler of its own, the
// ones it meets end it as DOS's do when the user answers Abort: with exit
// code 0. Exits with PROGRAM's exit code; with 200 if PROGRAM did not leave
// the vectors of int 23h and int 24h as it found them; 255 if it could not
// be run. What MS-DOS does in these cases, and how it calls the handlers,
// is what its programmer's references say; DOSBox does neither itself.
#include "dos_calls.h"

extern "C" {
// The call to act at, counted from 1 (0: none), and what was counted.
std::uint16_t raise_ctrl_c_at_read;
std::uint16_t raise_read_fault_at_read;
std::uint16_t raise_write_fault_at_write;
std::uint16_t raise_fail_at_write;
std::uint16_t raise_as_dos2;
std::uint16_t raise_reads;
std::uint16_t raise_writes;
std::uint16_t raise_critical_code;   // DI for int 24h
std::uint16_t raise_critical_flags;  // AH for int 24h
std::uint16_t raise_answer;
std::uint32_t raise_old_dos;
}

// The hook, entered from real mode with PROGRAM's registers: a call it does
// not act at goes to DOS as it is.
asm(".code16\n"
    "raise_dos:\n"
    "    cmpb $0x3F, %ah\n"
    "    jne 1f\n"
    "    cmpw $0, %bx\n"
    "    jne 9f\n"
    "    incw %cs:raise_reads\n"
    "    pushw %ax\n"
    "    movw %cs:raise_reads, %ax\n"
    "    cmpw %cs:raise_ctrl_c_at_read, %ax\n"
    "    je 2f\n"
    "    cmpw %cs:raise_read_fault_at_read, %ax\n"
    "    popw %ax\n"
    "    jne 9f\n"
    // A read fault: the code of DOS's critical errors, 0Bh, on a disk.
    "    movw $0x000B, %cs:raise_critical_code\n"
    "    movw $0x3800, %cs:raise_critical_flags\n"
    "    jmp 5f\n"
    "2:  popw %ax\n"
    "    int $0x23\n"
    // The handler came back: the call goes on, as DOS's does.
    "    jmp 9f\n"
    "1:  cmpb $0x40, %ah\n"
    "    jne 3f\n"
    "    cmpw $1, %bx\n"
    "    jne 9f\n"
    "    incw %cs:raise_writes\n"
    "    pushw %ax\n"
    "    movw %cs:raise_writes, %ax\n"
    "    cmpw %cs:raise_fail_at_write, %ax\n"
    "    je 4f\n"
    "    cmpw %cs:raise_write_fault_at_write, %ax\n"
    "    popw %ax\n"
    "    jne 9f\n"
    // A write fault, 0Ah; bit 0 of AH: a write.
    "    movw $0x000A, %cs:raise_critical_code\n"
    "    movw $0x3900, %cs:raise_critical_flags\n"
    "    jmp 5f\n"
    "4:  popw %ax\n"
    "    movw $0x53, %ax\n"
    "    jmp 8f\n"
    "3:  cmpb $0x30, %ah\n"
    "    jne 9f\n"
    "    cmpw $0, %cs:raise_as_dos2\n"
    "    je 9f\n"
    "    movw $0x0002, %ax\n"
    "    iret\n"
    // int 24h, with PROGRAM's registers pushed as DOS pushes them.
    "5:  pushw %es\n"
    "    pushw %ds\n"
    "    pushw %bp\n"
    "    pushw %di\n"
    "    pushw %si\n"
    "    pushw %dx\n"
    "    pushw %cx\n"
    "    pushw %bx\n"
    "    pushw %ax\n"
    "    movw %cs:raise_critical_flags, %ax\n"
    "    cmpw $0, %cs:raise_as_dos2\n"
    "    je 6f\n"
    "    andb $0xC7, %ah\n"
    "6:  movb $2, %al\n"
    "    movw %cs:raise_critical_code, %di\n"
    "    int $0x24\n"
    "    xorb %ah, %ah\n"
    "    movw %ax, %cs:raise_answer\n"
    "    popw %ax\n"
    "    popw %bx\n"
    "    popw %cx\n"
    "    popw %dx\n"
    "    popw %si\n"
    "    popw %di\n"
    "    popw %bp\n"
    "    popw %ds\n"
    "    popw %es\n"
    "    cmpw $1, %cs:raise_answer\n"
    "    je 9f\n"
    "    cmpw $0, %cs:raise_answer\n"
    "    je 7f\n"
    "    cmpw $3, %cs:raise_answer\n"
    "    jne 10f\n"
    "    cmpw $0, %cs:raise_as_dos2\n"
    "    jne 10f\n"
    "    movw $0x53, %ax\n"
    // The call fails with the code in AX: carry set in the FLAGS that
    // iret takes back.
    "8:  pushw %bp\n"
    "    movw %sp, %bp\n"
    "    orw $1, 6(%bp)\n"
    "    popw %bp\n"
    "    iret\n"
    // Ignore: taken as done.
    "7:  movw %cx, %ax\n"
    "    pushw %bp\n"
    "    movw %sp, %bp\n"
    "    andw $0xFFFE, 6(%bp)\n"
    "    popw %bp\n"
    "    iret\n"
    // Abort: PROGRAM ends with exit code 0.
    "10: movw $0x4C00, %ax\n"
    "9:  ljmp *%cs:raise_old_dos\n"
    // The handlers that PROGRAM meets if it sets none: DOS's, when the
    // user answers Abort.
    "raise_default_ctrl_c:\n"
    "    movw $0x4C00, %ax\n"
    "    int $0x21\n"
    "raise_default_critical:\n"
    "    movb $2, %al\n"
    "    iret\n"
    ".code16gcc\n");
extern "C" void raise_dos() asm("raise_dos");
extern "C" void raise_default_ctrl_c() asm("raise_default_ctrl_c");
extern "C" void raise_default_critical() asm("raise_default_critical");

namespace {

// Get and set interrupt vector (35h, 25h).
std::uint32_t vector_of(unsigned number) {
    unsigned segment, offset;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(segment), "=b"(offset)
                 : "a"(0x3500 | number)
                 : "memory");
    return (segment & 0xFFFF) << 16 | (offset & 0xFFFF);
}

void set_vector(unsigned number, std::uint32_t vector) {
    asm volatile("pushw %%ds\n\tmovw %w0, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "r"(vector >> 16), "d"(vector & 0xFFFF), "a"(0x2500 | number)
                 : "memory");
}

std::uint32_t own(void (*code)()) {
    return static_cast<std::uint32_t>(dos_test::own_segment()) << 16 |
           static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(code));
}

std::uint32_t old_ctrl_c, old_critical;

int after(int status) {
    const bool kept = vector_of(0x23) == own(raise_default_ctrl_c) && vector_of(0x24) == own(raise_default_critical);
    set_vector(0x21, raise_old_dos);
    set_vector(0x23, old_ctrl_c);
    set_vector(0x24, old_critical);
    if (status < 0) return 255;
    return kept ? status : 200;
}

// The number after "/X:".
std::uint16_t count_of(const char* argument) {
    unsigned n = 0;
    for (const char* c = argument + 3; *c >= '0' && *c <= '9'; ++c) n = n * 10 + static_cast<unsigned>(*c - '0');
    return static_cast<std::uint16_t>(n);
}

char arguments[128];

}  // namespace

int main(int argc, char** argv) {
    int i = 1;
    for (; i < argc && argv[i][0] == '/'; ++i) {
        const char letter = static_cast<char>(argv[i][1] & ~0x20);
        const bool counted = argv[i][2] == ':';
        if (letter == 'C' && counted) {
            raise_ctrl_c_at_read = count_of(argv[i]);
        } else if (letter == 'R' && counted) {
            raise_read_fault_at_read = count_of(argv[i]);
        } else if (letter == 'W' && counted) {
            raise_write_fault_at_write = count_of(argv[i]);
        } else if (letter == 'F' && counted) {
            raise_fail_at_write = count_of(argv[i]);
        } else if (argv[i][1] == '2') {
            raise_as_dos2 = 1;
        } else {
            return 252;
        }
    }
    if (i == argc) return 251;
    dos_test::join_arguments(argv, i + 1, argc, arguments, sizeof arguments);
    old_ctrl_c = vector_of(0x23);
    old_critical = vector_of(0x24);
    set_vector(0x23, own(raise_default_ctrl_c));
    set_vector(0x24, own(raise_default_critical));
    raise_old_dos = vector_of(0x21);
    set_vector(0x21, own(raise_dos));
    dos_test::run_program(argv[i], arguments, false, 0, after);
}
