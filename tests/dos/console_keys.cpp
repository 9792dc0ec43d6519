// KEYS.COM, a helper of the DOS test run:
//     KEYS KEYFILE SCREENFILE PROGRAM [ARGUMENTS]
// runs PROGRAM at the console as a user would: its standard input and
// output are the console, and the keys it reads are KEYFILE's bytes, as if
// typed, through the BIOS keyboard service (int 16h), which DOS's console
// reads. The screen is cleared first, and once PROGRAM has ended its text is
// written to SCREENFILE, a line for each row. Exits with PROGRAM's status,
// or 255 if it could not be run.
#include "dos_calls.h"

// The keys to type, and the keyboard service as it was.
extern "C" {
char keys_text[1024];
std::uint16_t keys_count;
std::uint16_t keys_at;
std::uint32_t old_keyboard;
}

// The keyboard service while PROGRAM runs, entered from real mode with
// whatever DS: read a key (00h, 10h) and look at the next one (01h, 11h)
// take KEYFILE's bytes in turn, the rest goes to the BIOS. Once KEYFILE is
// used up, every key is a Ctrl-Z, which ends a listing.
asm(".code16\n"
    "keyboard:\n"
    "    cmpb $0x00, %ah\n"
    "    je 1f\n"
    "    cmpb $0x10, %ah\n"
    "    je 1f\n"
    "    cmpb $0x01, %ah\n"
    "    je 2f\n"
    "    cmpb $0x11, %ah\n"
    "    je 2f\n"
    "    ljmp *%cs:old_keyboard\n"
    "1:  call 3f\n"
    "    cmpw %cs:keys_count, %bx\n"
    "    jae 4f\n"
    "    incw %cs:keys_at\n"
    "4:  popw %bx\n"
    "    iret\n"
    // ZF clear in the FLAGS that iret restores: a key is there.
    "2:  call 3f\n"
    "    popw %bx\n"
    "    pushw %bp\n"
    "    movw %sp, %bp\n"
    "    andw $0xFFBF, 6(%bp)\n"
    "    popw %bp\n"
    "    iret\n"
    // AX the next key, BX its place; BX saved below the return address.
    "3:  popw %ax\n"
    "    pushw %bx\n"
    "    pushw %ax\n"
    "    movw %cs:keys_at, %bx\n"
    "    movb $0x1A, %al\n"
    "    cmpw %cs:keys_count, %bx\n"
    "    jae 5f\n"
    "    movb %cs:keys_text(%bx), %al\n"
    "5:  xorb %ah, %ah\n"
    "    ret\n"
    ".code16gcc\n");
extern "C" void keyboard() asm("keyboard");

namespace {

const char* screen_file;
char screen[80 * 25 * 2];
char rows[80 * 25 + 2 * 25];

// Get and set interrupt vector (35h, 25h) of int 16h.
std::uint32_t keyboard_vector() {
    unsigned segment, offset;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(segment), "=b"(offset)
                 : "a"(0x3516)
                 : "memory");
    return (segment & 0xFFFF) << 16 | (offset & 0xFFFF);
}

void set_keyboard_vector(std::uint32_t vector) {
    asm volatile("pushw %%ds\n\tmovw %w0, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "r"(vector >> 16), "d"(vector & 0xFFFF), "a"(0x2516)
                 : "memory");
}

// The text screen, 80 by 25 at B800:0000, each character with its
// attribute.
void read_screen() {
    unsigned from = 0, to = reinterpret_cast<std::uintptr_t>(screen), count = sizeof screen;
    asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\trep movsb\n\tpopw %%ds"
                 : "+S"(from), "+D"(to), "+c"(count)
                 : "r"(0xB800)
                 : "memory");
}

int after(int status) {
    set_keyboard_vector(old_keyboard);
    read_screen();
    unsigned n = 0;
    for (unsigned row = 0; row < 25; ++row) {
        unsigned end = 80;
        while (end > 0 && screen[2 * (row * 80 + end - 1)] == ' ') --end;
        for (unsigned column = 0; column < end; ++column) rows[n++] = screen[2 * (row * 80 + column)];
        rows[n++] = '\r';
        rows[n++] = '\n';
    }
    const int out = dos_test::create_file(screen_file);
    if (out < 0 || dos_test::write_file(out, rows, n) != static_cast<int>(n)) return 250;
    dos_test::close_file(out);
    return status < 0 ? 255 : status;
}

char arguments[128];

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 251;
    const int in = dos_test::open_file(argv[1], 0);
    if (in < 0) return 252;
    const int count = dos_test::read_file(in, keys_text, sizeof keys_text);
    dos_test::close_file(in);
    if (count < 0) return 252;
    keys_count = static_cast<std::uint16_t>(count);
    screen_file = argv[2];
    dos_test::join_arguments(argv, 4, argc, arguments, sizeof arguments);
    // Set video mode (int 10h, 00h), 80 by 25 text: a clear screen.
    asm volatile("int $0x10" : : "a"(0x0003) : "memory");
    old_keyboard = keyboard_vector();
    set_keyboard_vector(static_cast<std::uint32_t>(dos_test::own_segment()) << 16 |
                        static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(keyboard)));
    dos_test::run_program(argv[3], arguments, false, 0, after);
}
