// processor_check PROGRAM.COM: runs the start of a DOS program in real mode
// under libx86emu, on the processors that DOSBox cannot be: FLAGS held as
// an 8086 holds them (bits 12-15 always set) and as an 80286 in real mode
// does (bits 12-14 always clear), and as a 386 leaves them. DOS is the few
// int 21h functions the programs call, with an empty standard input: the
// version, the vectors of Ctrl-C and critical errors, IOCTL, read, write
// and exit. On the
// older two the program must write that it needs an 80386 and exit with
// status 1 before any instruction that they do not have (an operand- or
// address-size prefix, or a 0Fh opcode); on a 386 it must run; in a block
// too small for it, it must say that memory lacks. As DOS 1, which answers
// 0 for its version and has only its own calls, the program must say that
// it needs DOS 2.0 by those alone (02h, 09h) and end by int 20h. A helper
// of the DOS leg (.ci/check-dos), built on the host; exits 1 on any
// difference.
#include <x86emu.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr unsigned segment = 0x1000;
enum class processor { i8086, i80286, i80386 };

struct Run {
    processor cpu;
    bool dos_1 = false;
    std::string standard_error;
    std::string screen;  // DOS 1's output: functions 02h and 09h
    bool ended_by_int_20h = false;
    int status = -1;
    bool older_instruction_missing = false;  // an instruction ran that the processor does not have
    bool unknown_call = false;
};

Run* current;
unsigned put_aside_at;  // where a PUSHF or POPF was put aside for a NOP, or 0
unsigned put_aside;

// Before each instruction: PUSHF and POPF are done here, as the processor
// does them, and the emulator runs a NOP in their place (its own keep bits
// 12-15 clear, as an 80286 in real mode does); and a look at what the older
// processors are about to run.
int on_instruction(x86emu_t* emu) {
    if (put_aside_at != 0) x86emu_write_byte_noperm(emu, put_aside_at, put_aside);
    put_aside_at = 0;
    const unsigned at = emu->x86.R_CS_BASE + emu->x86.R_IP;
    const unsigned opcode = x86emu_read_byte_noperm(emu, at);
    if (opcode == 0x9C || opcode == 0x9D) {
        if (opcode == 0x9C) {
            emu->x86.R_SP = static_cast<u16>(emu->x86.R_SP - 2);
            x86emu_write_word(emu, emu->x86.R_SS_BASE + emu->x86.R_SP, emu->x86.R_FLG & 0xFFFF);
        } else {
            const unsigned word = x86emu_read_word(emu, emu->x86.R_SS_BASE + emu->x86.R_SP);
            emu->x86.R_SP = static_cast<u16>(emu->x86.R_SP + 2);
            unsigned flags = (word & 0x7FD5) | 0x0002;
            if (current->cpu == processor::i8086) flags |= 0xF000;
            if (current->cpu == processor::i80286) flags &= 0x0FFF;
            emu->x86.R_FLG = (emu->x86.R_FLG & 0xFFFF0000u) | flags;
        }
        put_aside_at = at;
        put_aside = opcode;
        x86emu_write_byte_noperm(emu, at, 0x90);
    }
    if (current->cpu != processor::i80386 && (opcode == 0x66 || opcode == 0x67 || opcode == 0x0F))
        current->older_instruction_missing = true;
    return 0;
}

// DOS 1: its version (0), a character or a text up to "$" on the screen,
// and the end of a program by int 20h.
int on_dos_1_interrupt(x86emu_t* emu, u8 number) {
    if (number == 0x20) {
        current->ended_by_int_20h = true;
        x86emu_stop(emu);
        return 1;
    }
    switch (emu->x86.R_AH) {
    case 0x30:
        emu->x86.R_AL = 0;
        break;
    case 0x02:
        current->screen += static_cast<char>(emu->x86.R_DL);
        break;
    case 0x09:
        for (unsigned i = 0; i < 0x10000; ++i) {
            const char c = static_cast<char>(x86emu_read_byte(emu, emu->x86.R_DS_BASE + ((emu->x86.R_DX + i) & 0xFFFF)));
            if (c == '$') break;
            current->screen += c;
        }
        break;
    default:
        current->unknown_call = true;
        x86emu_stop(emu);
    }
    return 1;
}

int on_interrupt(x86emu_t* emu, u8 number, unsigned type) {
    if ((type & 0xFF) == INTR_TYPE_SOFT && current->dos_1 && (number == 0x20 || number == 0x21))
        return on_dos_1_interrupt(emu, number);
    if (number != 0x21 || (type & 0xFF) != INTR_TYPE_SOFT) {
        current->unknown_call = true;
        x86emu_stop(emu);
        return 1;
    }
    emu->x86.R_FLG &= ~1u;  // carry clear: it worked
    switch (emu->x86.R_AH) {
    case 0x3F:  // read: the end of the input
        emu->x86.R_AX = 0;
        break;
    case 0x40:  // write
        for (unsigned i = 0; i < emu->x86.R_CX; ++i) {
            const char c = static_cast<char>(x86emu_read_byte(emu, emu->x86.R_DS_BASE + ((emu->x86.R_DX + i) & 0xFFFF)));
            if (emu->x86.R_BX == 2) current->standard_error += c;
        }
        emu->x86.R_AX = emu->x86.R_CX;
        break;
    case 0x44:  // IOCTL: a file
        emu->x86.R_DX = 0;
        break;
    case 0x30:  // the version: DOS 5.0
        emu->x86.R_AX = 0x0005;
        break;
    case 0x25:  // set an interrupt vector: of Ctrl-C or critical errors
        if (emu->x86.R_AL != 0x23 && emu->x86.R_AL != 0x24) {
            current->unknown_call = true;
            x86emu_stop(emu);
        }
        break;
    case 0x4C:
        current->status = emu->x86.R_AL;
        x86emu_stop(emu);
        break;
    default:
        current->unknown_call = true;
        x86emu_stop(emu);
    }
    return 1;
}

Run run(const std::vector<char>& program, processor cpu, unsigned block_paragraphs, bool dos_1 = false) {
    Run result;
    result.cpu = cpu;
    result.dos_1 = dos_1;
    current = &result;
    put_aside_at = 0;
    x86emu_t* emu = x86emu_new(X86EMU_PERM_R | X86EMU_PERM_W | X86EMU_PERM_X, 0);
    const unsigned base = segment * 16;
    // The PSP: INT 20h at 0, the block's end at 2, an empty command tail.
    x86emu_write_byte(emu, base + 0, 0xCD);
    x86emu_write_byte(emu, base + 1, 0x20);
    x86emu_write_word(emu, base + 2, segment + block_paragraphs);
    x86emu_write_byte(emu, base + 0x80, 0);
    x86emu_write_byte(emu, base + 0x81, '\r');
    for (std::size_t i = 0; i < program.size(); ++i)
        x86emu_write_byte(emu, base + 0x100 + static_cast<unsigned>(i), static_cast<unsigned char>(program[i]));
    for (sel_t* s : {emu->x86.R_CS_SEL, emu->x86.R_DS_SEL, emu->x86.R_ES_SEL, emu->x86.R_SS_SEL})
        x86emu_set_seg_register(emu, s, segment);
    emu->x86.R_EIP = 0x100;
    emu->x86.R_ESP = 0xFFFE;
    x86emu_set_code_handler(emu, on_instruction);
    x86emu_set_intr_handler(emu, on_interrupt);
    emu->max_instr = 50'000'000;
    x86emu_run(emu, X86EMU_RUN_MAX_INSTR);
    x86emu_done(emu);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: processor_check PROGRAM.COM NAME\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::vector<char> program{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string name = argv[2];
    int failed = 0;
    const auto expect = [&](bool ok, const char* what, const Run& r) {
        if (ok) return;
        std::printf("processor_check: %s: %s (status %d, said \"%s\")\n", name.c_str(), what, r.status,
                    r.standard_error.c_str());
        failed = 1;
    };
    for (processor cpu : {processor::i8086, processor::i80286}) {
        const Run r = run(program, cpu, 0x1000);
        const char* which = cpu == processor::i8086 ? "on an 8086" : "on an 80286";
        expect(r.standard_error == name + ": needs an 80386 or later processor\r\n" && r.status == 1, which, r);
        expect(!r.older_instruction_missing, "an instruction the processor lacks ran", r);
        expect(!r.unknown_call, "a call that DOS was not asked for", r);
    }
    const Run on_386 = run(program, processor::i80386, 0x1000);
    expect(on_386.status == 0 && on_386.standard_error.empty() && !on_386.unknown_call, "on a 386", on_386);
    const Run small = run(program, processor::i80386, 0x300);
    expect(small.standard_error == name + ": not enough memory\r\n" && small.status == 1, "in 12 KiB", small);
    for (processor cpu : {processor::i8086, processor::i80386}) {
        const Run r = run(program, cpu, 0x1000, true);
        if (r.screen != name + ": needs DOS 2.0 or later\r\n" || !r.ended_by_int_20h || r.unknown_call) {
            std::printf("processor_check: %s: on DOS 1 it said \"%s\"%s%s\n", name.c_str(), r.screen.c_str(),
                        r.ended_by_int_20h ? "" : ", and did not end by int 20h",
                        r.unknown_call ? ", after a call that DOS 1 does not have" : "");
            failed = 1;
        }
        expect(cpu == processor::i80386 || !r.older_instruction_missing, "on DOS 1, an instruction the 8086 lacks ran", r);
    }
    if (failed == 0)
        std::printf("ok: %s says on an 8086 and an 80286 that it needs an 80386, before any instruction they lack; "
                    "it runs on a 386 and says in 12 KiB that memory lacks; on DOS 1 it says by DOS 1's own calls "
                    "that it needs DOS 2.0\n",
                    name.c_str());
    return failed;
}
