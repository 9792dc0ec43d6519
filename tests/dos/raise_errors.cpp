// RAISE.COM, a helper of the DOS test run:
//     RAISE [/C:N] [/B] [/R:N] [/W:N] [/E:XX] [/N] [/F:N] [/2] PROGRAM [ARGUMENTS]
// runs PROGRAM under a hook of int 21h that does what MS-DOS does when a
// key or a disk fails it, at a call of PROGRAM's that the switch names, and
// holds PROGRAM's handlers to the rules that MS-DOS sets them:
//     /C:N  Ctrl-C typed before PROGRAM's Nth DOS call: int 23h at the first
//           call from there on at which DOS looks for it, a call of 01h to
//           0Ch or a read or write of the console, or with BREAK ON any
//     /B    BREAK ON while PROGRAM runs
//     /R:N  a critical error at the Nth read of standard input, a read
//           fault (0Bh) on a disk
//     /W:N  a critical error at the Nth write to standard output, a write
//           fault (0Ah) on a disk
//     /E:XX the critical error's code instead, XX in hexadecimal (00 to 0F)
//     /N    DOS 3.1 or later, but Fail is not among the answers allowed
//     /F:N  the Nth write to standard output fails with error 83, as a call
//           does that int 24h failed, with no critical error before it
//     /2    DOS 2.0: function 30h says so, int 24h has no Fail, and AH's
//           bits 3 to 5, which DOS 2 does not set, are all ones
// What MS-DOS does, and the rules, are what its programmer's references
// say; DOSBox does neither itself:
// - int 24h is called on PROGRAM's stack, PROGRAM's registers pushed below
//   its return address, with AH the kind of error (bit 7 clear: a disk; bit
//   0 a write; bits 1-2 the area, 3 for data) and the answers allowed (bit
//   3 Fail, 4 Retry, 5 Ignore), AL the drive, the low byte of DI the code,
//   BP:SI a block device's header, and DS and ES DOS's own segment. The
//   handler may call DOS only for functions 01h to 0Ch, 30h and 59h; if it
//   goes back to PROGRAM itself, the first call after it must be above 0Ch.
//   An answer that is not allowed becomes one that is: Ignore or Retry
//   becomes Fail, and a Fail not allowed Abort (on DOS 2, which has no Fail,
//   anything but Ignore, Retry and Abort is Abort). After Fail the call
//   fails with error 83; after Ignore it is taken as done; after Retry it
//   is made again, and the disk is still bad; after Abort PROGRAM ends,
//   with exit code 0.
// - int 23h is called with the registers of the call; IRET makes the call
//   go on; RETF with the carry flag set ends PROGRAM, with exit code 0, as
//   it does when PROGRAM has no handler of its own.
// Exits with PROGRAM's exit code; with 200 if PROGRAM did not leave the
// vectors of int 23h and int 24h as it found them; with 201, and a line
// that says which, if a handler broke one of the rules above; 255 if
// PROGRAM could not be run.
#include "dos_calls.h"

extern "C" {
// What to do, and when: calls counted from 1 (0: never).
std::uint16_t raise_ctrl_c_at_call;
std::uint16_t raise_break;
std::uint16_t raise_read_fault_at_read;
std::uint16_t raise_write_fault_at_write;
std::uint16_t raise_fail_at_write;
std::uint16_t raise_as_dos2;
std::uint16_t raise_read_flags;   // AH for int 24h at a read
std::uint16_t raise_write_flags;  // and at a write
std::uint16_t raise_code;         // the low byte of DI
std::uint16_t raise_dos_segment;  // DS and ES for int 24h, and the device header at 0
// What was counted and seen.
std::uint16_t raise_calls;
std::uint16_t raise_reads;
std::uint16_t raise_writes;
std::uint16_t raise_flags;  // AH of the critical error being raised
std::uint16_t raise_answer;
std::uint16_t raise_tries;
std::uint16_t raise_in_handler;  // int 24h was called, and has not come back
std::uint16_t raise_handler_sp;  // SP at that call
std::uint16_t raise_ctrl_c_sp;
std::uint16_t raise_ctrl_c_flags;
std::uint16_t raise_bad_call;   // 100h + the function a handler should not have called
std::uint16_t raise_bad_after;  // 100h + the function called first after a handler went back itself
std::uint16_t raise_retried_out;
std::uint32_t raise_old_dos;
}

// The hook, entered from real mode with PROGRAM's registers. RAISE's own
// calls, and every call that it does not act at, go to DOS as they are.
asm(".code16\n"
    "raise_dos:\n"
    "    pushw %bp\n"
    "    movw %sp, %bp\n"
    "    pushw %ax\n"
    "    movw %cs, %ax\n"
    "    cmpw %ax, 4(%bp)\n"
    "    popw %ax\n"
    "    popw %bp\n"
    "    je 99f\n"
    // A call while int 24h has not come back: from inside the handler if
    // the stack is below where the handler was called, else the first
    // call after the handler went back to PROGRAM itself.
    "    cmpw $0, %cs:raise_in_handler\n"
    "    je 20f\n"
    "    cmpw %cs:raise_handler_sp, %sp\n"
    "    jae 11f\n"
    "    cmpb $0x0C, %ah\n"
    "    jbe 99f\n"
    "    cmpb $0x30, %ah\n"
    "    je 99f\n"
    "    cmpb $0x59, %ah\n"
    "    je 99f\n"
    "    cmpw $0, %cs:raise_bad_call\n"
    "    jne 99f\n"
    "    movb %ah, %cs:raise_bad_call\n"
    "    movb $1, %cs:raise_bad_call + 1\n"
    "    jmp 99f\n"
    "11: movw $0, %cs:raise_in_handler\n"
    "    cmpb $0x0C, %ah\n"
    "    ja 20f\n"
    "    movb %ah, %cs:raise_bad_after\n"
    "    movb $1, %cs:raise_bad_after + 1\n"
    // Ctrl-C, once it is typed, at the first call where DOS looks for it.
    "20: cmpw $0, %cs:raise_ctrl_c_at_call\n"
    "    je 30f\n"
    "    incw %cs:raise_calls\n"
    "    pushw %ax\n"
    "    movw %cs:raise_calls, %ax\n"
    "    cmpw %cs:raise_ctrl_c_at_call, %ax\n"
    "    popw %ax\n"
    "    jb 30f\n"
    "    cmpw $0, %cs:raise_break\n"
    "    jne 22f\n"
    "    cmpb $0x01, %ah\n"
    "    jb 30f\n"
    "    cmpb $0x0C, %ah\n"
    "    jbe 22f\n"
    "    cmpb $0x3F, %ah\n"
    "    je 21f\n"
    "    cmpb $0x40, %ah\n"
    "    jne 30f\n"
    // A read or a write: of the console (IOCTL 4400h: a device, and the
    // console's input or output)?
    "21: pushw %ax\n"
    "    pushw %dx\n"
    "    movw $0x4400, %ax\n"
    "    pushfw\n"
    "    lcall *%cs:raise_old_dos\n"
    "    jc 23f\n"
    "    testb $0x80, %dl\n"
    "    jz 23f\n"
    "    testb $0x03, %dl\n"
    "    jz 23f\n"
    "    popw %dx\n"
    "    popw %ax\n"
    "22: movw $0, %cs:raise_ctrl_c_at_call\n"
    "    movw %sp, %cs:raise_ctrl_c_sp\n"
    "    int $0x23\n"
    "    pushfw\n"
    "    popw %cs:raise_ctrl_c_flags\n"
    // IRET: the call goes on. RETF leaves the FLAGS word on the stack;
    // with the carry flag set PROGRAM ends.
    "    cmpw %cs:raise_ctrl_c_sp, %sp\n"
    "    je 30f\n"
    "    addw $2, %sp\n"
    "    testw $1, %cs:raise_ctrl_c_flags\n"
    "    jz 30f\n"
    "    movw $0x4C00, %ax\n"
    "    jmp 99f\n"
    "23: popw %dx\n"
    "    popw %ax\n"
    // A read of standard input: a read fault at the one counted.
    "30: cmpb $0x3F, %ah\n"
    "    jne 31f\n"
    "    cmpw $0, %bx\n"
    "    jne 99f\n"
    "    incw %cs:raise_reads\n"
    "    pushw %ax\n"
    "    movw %cs:raise_reads, %ax\n"
    "    cmpw %cs:raise_read_fault_at_read, %ax\n"
    "    popw %ax\n"
    "    jne 99f\n"
    "    pushw %cs:raise_read_flags\n"
    "    popw %cs:raise_flags\n"
    "    jmp 50f\n"
    // A write to standard output: a write fault, or a bare Fail.
    "31: cmpb $0x40, %ah\n"
    "    jne 32f\n"
    "    cmpw $1, %bx\n"
    "    jne 99f\n"
    "    incw %cs:raise_writes\n"
    "    pushw %ax\n"
    "    movw %cs:raise_writes, %ax\n"
    "    cmpw %cs:raise_fail_at_write, %ax\n"
    "    je 33f\n"
    "    cmpw %cs:raise_write_fault_at_write, %ax\n"
    "    popw %ax\n"
    "    jne 99f\n"
    "    pushw %cs:raise_write_flags\n"
    "    popw %cs:raise_flags\n"
    "    jmp 50f\n"
    "33: popw %ax\n"
    "    movw $0x53, %ax\n"
    "    jmp 80f\n"
    // DOS's version, as DOS 2.0.
    "32: cmpb $0x30, %ah\n"
    "    jne 99f\n"
    "    cmpw $0, %cs:raise_as_dos2\n"
    "    je 99f\n"
    "    movw $0x0002, %ax\n"
    "    iret\n"
    // int 24h, with PROGRAM's registers pushed as DOS pushes them.
    "50: pushw %es\n"
    "    pushw %ds\n"
    "    pushw %bp\n"
    "    pushw %di\n"
    "    pushw %si\n"
    "    pushw %dx\n"
    "    pushw %cx\n"
    "    pushw %bx\n"
    "    pushw %ax\n"
    "    movw $0, %cs:raise_tries\n"
    "51: movw %sp, %cs:raise_handler_sp\n"
    "    movw $1, %cs:raise_in_handler\n"
    "    movw %cs:raise_dos_segment, %bp\n"
    "    movw %bp, %ds\n"
    "    movw %bp, %es\n"
    "    xorw %si, %si\n"
    "    movb %cs:raise_flags, %ah\n"
    "    movb $2, %al\n"
    // DI's high byte is not DOS's to set: a handler may find anything.
    "    movw %cs:raise_code, %di\n"
    "    orw $0xA500, %di\n"
    "    int $0x24\n"
    "    movw $0, %cs:raise_in_handler\n"
    "    xorb %ah, %ah\n"
    // The answer as DOS takes it.
    "    cmpw $0, %cs:raise_as_dos2\n"
    "    je 52f\n"
    "    cmpb $2, %al\n"
    "    jbe 56f\n"
    "    movb $2, %al\n"
    "    jmp 56f\n"
    "52: cmpb $0, %al\n"
    "    jne 53f\n"
    "    testb $0x20, %cs:raise_flags\n"
    "    jnz 56f\n"
    "    movb $3, %al\n"
    "53: cmpb $1, %al\n"
    "    jne 54f\n"
    "    testb $0x10, %cs:raise_flags\n"
    "    jnz 56f\n"
    "    movb $3, %al\n"
    "54: cmpb $3, %al\n"
    "    jne 55f\n"
    "    testb $0x08, %cs:raise_flags\n"
    "    jnz 56f\n"
    "55: movb $2, %al\n"
    "56: movw %ax, %cs:raise_answer\n"
    // Retry: the disk is as bad as before. A handler that never stops
    // trying would hang DOS; RAISE ends PROGRAM after eight.
    "    cmpb $1, %al\n"
    "    jne 57f\n"
    "    incw %cs:raise_tries\n"
    "    cmpw $8, %cs:raise_tries\n"
    "    jb 51b\n"
    "    movw $1, %cs:raise_retried_out\n"
    "    movw $2, %cs:raise_answer\n"
    "57: popw %ax\n"
    "    popw %bx\n"
    "    popw %cx\n"
    "    popw %dx\n"
    "    popw %si\n"
    "    popw %di\n"
    "    popw %bp\n"
    "    popw %ds\n"
    "    popw %es\n"
    "    cmpw $0, %cs:raise_answer\n"
    "    je 70f\n"
    "    cmpw $3, %cs:raise_answer\n"
    "    jne 90f\n"
    "    movw $0x53, %ax\n"
    // The call fails with the code in AX: carry set in the FLAGS that
    // iret takes back.
    "80: pushw %bp\n"
    "    movw %sp, %bp\n"
    "    orw $1, 6(%bp)\n"
    "    popw %bp\n"
    "    iret\n"
    // Ignore: taken as done.
    "70: movw %cx, %ax\n"
    "    pushw %bp\n"
    "    movw %sp, %bp\n"
    "    andw $0xFFFE, 6(%bp)\n"
    "    popw %bp\n"
    "    iret\n"
    // Abort: PROGRAM ends with exit code 0.
    "90: movw $0x4C00, %ax\n"
    "99: ljmp *%cs:raise_old_dos\n"
    // The handlers that PROGRAM meets if it sets none: as DOS's, when the
    // user answers Abort.
    "raise_default_ctrl_c:\n"
    "    stc\n"
    "    lretw\n"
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

// Get and set BREAK (3300h, 3301h).
unsigned break_state() {
    unsigned dx;
    asm volatile("int $0x21" : "=d"(dx) : "a"(0x3300) : "memory");
    return dx & 0xFF;
}

void set_break(unsigned on) { asm volatile("int $0x21" : : "a"(0x3301), "d"(on) : "memory"); }

// DOS's segment, as the handler sees it: a block of 64 KiB, a block
// device's header at its start (the next driver FFFF:FFFF, attributes 0 for
// a block device, one unit), and the rest a pattern. Nothing but DOS may
// write there: after PROGRAM it must be as it was.
constexpr unsigned char header[18] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
constexpr unsigned char pattern = 0xD0;

void fill_far(unsigned segment, unsigned offset, unsigned char value, unsigned count) {
    asm volatile("pushw %%es\n\tmovw %w0, %%es\n\trep stosb\n\tpopw %%es"
                 : "+r"(segment), "+D"(offset), "+c"(count)
                 : "a"(value)
                 : "memory");
}

bool far_is(unsigned segment, unsigned offset, unsigned char value, unsigned count) {
    bool equal;
    asm volatile("pushw %%es\n\tmovw %w1, %%es\n\tcmpw %%cx, %%cx\n\trepe scasb\n\tpopw %%es"
                 : "=@ccz"(equal), "+r"(segment), "+D"(offset), "+c"(count)
                 : "a"(value)
                 : "memory");
    return equal;
}

// Allocate (48h) 64 KiB for DOS's segment once RAISE's block is cut back,
// before PROGRAM is loaded.
void make_dos_segment() {
    unsigned ax = 0x4800;
    bool carry;
    asm volatile("int $0x21" : "=@ccc"(carry), "+a"(ax) : "b"(0x1000) : "memory");
    if (carry) return;
    raise_dos_segment = static_cast<std::uint16_t>(ax);
    fill_far(ax, 0, pattern, 0xFFFF);
    fill_far(ax, 0xFFFF, pattern, 1);
    for (unsigned i = 0; i < sizeof header; ++i) fill_far(ax, i, header[i], 1);
}

bool dos_segment_as_made() {
    if (raise_dos_segment == 0) return false;
    for (unsigned i = 0; i < sizeof header; ++i)
        if (!far_is(raise_dos_segment, i, header[i], 1)) return false;
    return far_is(raise_dos_segment, sizeof header, pattern, 0x10000 - sizeof header);
}

void say(const char* text) {
    dos_test::write_file(2, "RAISE: ", 7);
    dos_test::write_file(2, text, static_cast<unsigned>(listing::dos::text_length(text)));
}

void say_function(const char* text, std::uint16_t function) {
    static char number[] = "00h\r\n";
    constexpr char digits[] = "0123456789ABCDEF";
    number[0] = digits[function >> 4 & 0xF];
    number[1] = digits[function & 0xF];
    say(text);
    dos_test::write_file(2, number, 5);
}

std::uint32_t old_ctrl_c, old_critical;
unsigned old_break;

int after(int status) {
    const bool kept = vector_of(0x23) == own(raise_default_ctrl_c) && vector_of(0x24) == own(raise_default_critical);
    set_vector(0x21, raise_old_dos);
    set_vector(0x23, old_ctrl_c);
    set_vector(0x24, old_critical);
    set_break(old_break);
    if (status < 0) return 255;
    bool broken = false;
    if (raise_bad_call != 0) {
        say_function("the critical-error handler called DOS, which it may not, for function ", raise_bad_call);
        broken = true;
    }
    if (raise_bad_after != 0) {
        say_function("after the critical-error handler went back itself, the first call was ", raise_bad_after);
        broken = true;
    }
    if (!dos_segment_as_made()) {
        say("the critical-error handler wrote into DOS's segment\r\n");
        broken = true;
    }
    if (raise_retried_out != 0) {
        say("the critical-error handler answered Retry eight times\r\n");
        broken = true;
    }
    if (!kept) return 200;
    return broken ? 201 : status;
}

// The number after "/X:", in the base given.
std::uint16_t count_of(const char* argument, unsigned base) {
    unsigned n = 0;
    for (const char* c = argument + 3;; ++c) {
        const unsigned d = *c >= '0' && *c <= '9' ? static_cast<unsigned>(*c - '0')
                           : (*c & ~0x20) >= 'A' && (*c & ~0x20) <= 'F' ? static_cast<unsigned>((*c & ~0x20) - 'A' + 10)
                                                                         : base;
        if (d >= base) break;
        n = n * base + d;
    }
    return static_cast<std::uint16_t>(n);
}

char arguments[128];

}  // namespace

int main(int argc, char** argv) {
    // A read, a write: of the data area, Fail, Retry and Ignore allowed.
    std::uint16_t read_flags = 0x3E, write_flags = 0x3F;
    std::uint16_t read_code = 0x0B, write_code = 0x0A, code = 0xFFFF;
    bool fail_allowed = true;
    int i = 1;
    for (; i < argc && argv[i][0] == '/'; ++i) {
        const char letter = static_cast<char>(argv[i][1] & ~0x20);
        const bool counted = argv[i][2] == ':';
        if (letter == 'C' && counted) {
            raise_ctrl_c_at_call = count_of(argv[i], 10);
        } else if (letter == 'R' && counted) {
            raise_read_fault_at_read = count_of(argv[i], 10);
        } else if (letter == 'W' && counted) {
            raise_write_fault_at_write = count_of(argv[i], 10);
        } else if (letter == 'F' && counted) {
            raise_fail_at_write = count_of(argv[i], 10);
        } else if (letter == 'E' && counted) {
            code = count_of(argv[i], 16);
        } else if (letter == 'B' && argv[i][2] == '\0') {
            raise_break = 1;
        } else if (letter == 'N' && argv[i][2] == '\0') {
            fail_allowed = false;
        } else if (argv[i][1] == '2' && argv[i][2] == '\0') {
            raise_as_dos2 = 1;
        } else {
            return 252;
        }
    }
    if (i == argc) return 251;
    if (!fail_allowed) read_flags &= ~0x08, write_flags &= ~0x08;
    if (raise_as_dos2 != 0) read_flags |= 0x38, write_flags |= 0x38;
    raise_read_flags = read_flags;
    raise_write_flags = write_flags;
    // One code for both: the switch's, else a read fault or a write fault.
    raise_code = code != 0xFFFF ? code : raise_read_fault_at_read != 0 ? read_code : write_code;
    dos_test::join_arguments(argv, i + 1, argc, arguments, sizeof arguments);
    old_ctrl_c = vector_of(0x23);
    old_critical = vector_of(0x24);
    old_break = break_state();
    if (raise_break != 0) set_break(1);
    set_vector(0x23, own(raise_default_ctrl_c));
    set_vector(0x24, own(raise_default_critical));
    raise_old_dos = vector_of(0x21);
    set_vector(0x21, own(raise_dos));
    dos_test::before_program = make_dos_segment;
    dos_test::run_program(argv[i], arguments, false, 0, after);
}
