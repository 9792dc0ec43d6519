// ERR2OUT.COM, a helper of the DOS test run:
//     ERR2OUT [/T] [/B:BYTES] [/C] [/W:FILE] [/R:FILE] [/O:FILE] PROGRAM [ARGUMENTS]
// runs PROGRAM with standard error on standard output, which DOS's shell
// cannot redirect by itself, and exits with its status (255 if it could not
// be run). The switches set what PROGRAM meets:
//     /T       SP at the top of its memory block, as some DOS kernels leave
//              it when the block is under 64 KiB (DOSBox leaves FFFE)
//     /B:BYTES its memory block cut to BYTES (a multiple of 16) once DOS
//              has loaded it
//     /C       standard input closed
//     /W:FILE  standard input FILE, opened for writing only
//     /R:FILE  standard output FILE, opened for reading only
//     /O:FILE  standard output FILE, made anew; standard error stays on
//              ERR2OUT's standard output
#include "dos_calls.h"

namespace {

char arguments[128];

int status_of(int status) { return status < 0 ? 255 : status; }

bool switch_is(const char* argument, char letter) {
    return argument[0] == '/' && (argument[1] == letter || argument[1] == letter + ('a' - 'A'));
}

}  // namespace

int main(int argc, char** argv) {
    // Handle 2 a copy of handle 1, before /R changes handle 1.
    if (!dos_test::duplicate_onto(1, 2)) return 254;
    bool stack_at_top = false;
    unsigned block_bytes = 0;
    int i = 1;
    for (; i < argc && argv[i][0] == '/'; ++i) {
        const char* file = argv[i][2] == ':' ? argv[i] + 3 : nullptr;
        if (switch_is(argv[i], 'T')) {
            stack_at_top = true;
        } else if (switch_is(argv[i], 'B') && file != nullptr) {
            for (const char* c = file; *c >= '0' && *c <= '9'; ++c) block_bytes = block_bytes * 10 + (*c - '0');
        } else if (switch_is(argv[i], 'C')) {
            if (!dos_test::close_file(0)) return 253;
        } else if ((switch_is(argv[i], 'W') || switch_is(argv[i], 'R') || switch_is(argv[i], 'O')) && file != nullptr) {
            const bool input = switch_is(argv[i], 'W');
            const int handle = switch_is(argv[i], 'O') ? dos_test::create_file(file)
                                                       : dos_test::open_file(file, input ? 1 : 0);
            if (handle < 0 || !dos_test::duplicate_onto(handle, input ? 0 : 1)) return 253;
            dos_test::close_file(handle);
        } else {
            return 252;
        }
    }
    if (i == argc) return 251;
    dos_test::join_arguments(argv, i + 1, argc, arguments, sizeof arguments);
    dos_test::run_program(argv[i], arguments, stack_at_top, block_bytes, status_of);
}
