/* The start of an MS-DOS .COM program, and its handlers of Ctrl-C and of
   critical errors. DOS loads the file at offset 0x100 of the memory block
   it gives the program, with the program segment prefix (PSP) in the 256
   bytes below it and CS, DS, ES and SS all naming the block's first
   segment. The program owns that block and nothing past it: the PSP's word
   at offset 2 is the first segment after it, which may come well before the
   end of a 64 KiB segment. Where DOS leaves the stack pointer varies (DOSBox
   at FFFE whatever the block, other kernels at the block's top), so the
   start sets its own.

   All of this is 8086 code up to the processor check, so that an older
   processor gets a message rather than a hang, and so are the handlers,
   which the start sets before anything else: a Ctrl-C, or an Abort at
   "Abort, Retry, Fail?", must never end the program with exit status 0.
   The code, its messages and the name they begin with stand in
   .text.start, at the start of the file, so that the stack can do them no
   harm when the block is no larger than the file. */

    .code16
    .section .text.start, "ax"

    .globl _start
_start:
    cld
    /* SI keeps the block's paragraphs, at most 64 KiB of them, and SP goes
       to their top: a multiple of 16, so that every slot of the 32-bit
       stack is aligned, and 0 for a whole segment, where the first push
       wraps to FFFC. Nothing is pushed before, so no byte past the block
       is written whatever SP DOS left. */
    movw 2, %ax
    movw %cs, %bx
    subw %bx, %ax
    cmpw $0x1000, %ax
    jbe 1f
    movw $0x1000, %ax
1:  movw %ax, %si
    movb $4, %cl
    shlw %cl, %ax
    movw %ax, %sp

    /* The handlers go straight into the vector table, so that a Ctrl-C
       that DOS sees at the program's first call (with BREAK ON it looks
       at every call) already meets them. DOS puts back the vectors that
       the PSP keeps when the program ends, however they were set. */
    xorw %ax, %ax
    movw %ax, %es
    cli
    movw $ctrl_c_handler, %es:0x23 * 4
    movw %cs, %es:0x23 * 4 + 2
    movw $critical_error_handler, %es:0x24 * 4
    movw %cs, %es:0x24 * 4 + 2
    sti
    pushw %cs
    popw %es

    /* DOS's version (30h): AL the major, AH the minor; kept as one word,
       the major above. DOS 1 answers 0 and has no handles and no exit
       code: it gets its message through its own calls. */
    movw $0x3000, %ax
    int $0x21
    cmpb $2, %al
    jae 1f
    /* A long way down: the 8086's conditional jumps are short. */
    jmp needs_dos_2
1:  xchgb %al, %ah
    movw %ax, dos_version

    /* An 8086 or 80186 keeps FLAGS bits 12-15 set, an 80286 in real mode
       keeps bits 12-14 clear; a 386 lets both be changed. */
    pushfw
    popw %dx
    movw %dx, %ax
    andw $0x0FFF, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je older_processor
    movw %dx, %ax
    orw $0x7000, %ax
    pushw %ax
    popfw
    pushfw
    popw %ax
    pushw %dx
    popfw
    testw $0x7000, %ax
    jz older_processor

    /* A 386 or later from here on. The program and its stack must fit the
       block before the .bss is cleared; the heap is checked by main. */
    movzwl %sp, %esp
    movzwl %si, %esi
    shll $4, %esi
    movl $__program_end, %eax
    addl $dos_stack_room, %eax
    cmpl %eax, %esi
    jb too_little_memory
    pushl %esi
    calll dos_start

older_processor:
    movw $needs_80386, %si
    movw $(needs_80386_end - needs_80386), %cx
    jmp write_and_fail
too_little_memory:
    movw $not_enough_memory, %si
    movw $(not_enough_memory_end - not_enough_memory), %cx
    jmp write_and_fail

/* Ctrl-C or Ctrl-Break. DOS calls it with the registers of the call in
   which it saw the key, on the program's stack, and lets it use any DOS
   function: it says so, writes nothing more and ends with status 1. What
   was written stays written. */
ctrl_c_handler:
    pushw %cs
    popw %ds
    pushw %cs
    popw %es
    cld
    /* A key seen at the first call comes before DOS's version is known:
       the handler asks it, since DOS 1 has no handles and no exit code. */
    cmpb $2, dos_version + 1
    jae 1f
    movw $0x3000, %ax
    int $0x21
    movw $interrupted, %di
    cmpb $2, %al
    jb write_and_end_on_dos_1
1:  movw $interrupted, %si
    movw $(interrupted_end - interrupted), %cx
    /* Writes the program's name, then CX bytes at SI, on standard error
       (function 40h, handle 2), as every other message of the programs
       goes; exits with status 1. DS and ES must be the program's. */
write_and_fail:
    pushw %cx
    movw $dos_program_name, %di
    movw %di, %dx
    xorb %al, %al
    movw $0xFFFF, %cx
    repne scasb
    notw %cx
    decw %cx
    movw $2, %bx
    movb $0x40, %ah
    int $0x21
    popw %cx
    movw %si, %dx
    movw $2, %bx
    movb $0x40, %ah
    int $0x21
    movw $0x4C01, %ax
    int $0x21

needs_dos_2:
    movw $needs_dos_2_text, %di
/* DOS 1: the program's name, then the text at DI up to its "$", by DOS 1's
   own calls (02h and 09h, to the screen), and the end by int 20h, with CS
   the PSP's segment, as a .COM program's is. */
write_and_end_on_dos_1:
    movw $dos_program_name, %si
1:  lodsb
    testb %al, %al
    jz 2f
    movb %al, %dl
    movb $2, %ah
    int $0x21
    jmp 1b
2:  movw %di, %dx
    movb $9, %ah
    int $0x21
    int $0x20

/* A critical error: a disk or a device that failed a read or a write. DOS
   asks the handler what to do, with AH bit 3 set where Fail is allowed
   (DOS 3.1 and later) and the error's code in the low byte of DI; the
   handler keeps only AL. Its answer is Fail, so that the call returns an
   error, which the program reports, with exit status 1. Where DOS has no
   Fail, or does not allow it, the handler returns to the program itself,
   as if DOS had failed the call: DOS pushed the program's registers below
   its own return address, and the call's return address and FLAGS below
   them. DOS is then in an unsettled state until a call above 0Ch, as the
   write of the message and the exit are. Either way the call fails with
   the error's extended code, 13h above the one in DI. DS and ES are DOS's
   own here, so the program's memory is reached through CS alone; and the
   handler makes no DOS call, as DOS allows only 01h-0Ch, 30h and 59h. */
critical_error_handler:
    pushw %ax
    movw %di, %ax
    xorb %ah, %ah
    addw $0x13, %ax
    movw %ax, %cs:dos_critical_error
    popw %ax
    testb $0x08, %ah
    jz 1f
    cmpw $0x030A, %cs:dos_version
    jb 1f
    movb $3, %al
    iret
1:  addw $6, %sp
    popw %ax
    popw %bx
    popw %cx
    popw %dx
    popw %si
    popw %di
    popw %bp
    popw %ds
    popw %es
    pushw %bp
    movw %sp, %bp
    orw $1, 6(%bp)
    popw %bp
    movw %cs:dos_critical_error, %ax
    iret

needs_80386:
    .ascii ": needs an 80386 or later processor\r\n"
needs_80386_end:
not_enough_memory:
    .ascii ": not enough memory\r\n"
not_enough_memory_end:
needs_dos_2_text:
    .ascii ": needs DOS 2.0 or later\r\n$"
interrupted:
    .ascii ": interrupted\r\n"
interrupted_end:
    .ascii "$"

    .balign 2
    .globl dos_version
dos_version:
    .word 0
/* The extended code of the last critical error, or 0; platform_dos.cpp
   reports it for the error that a Fail gives. */
    .globl dos_critical_error
dos_critical_error:
    .word 0
    .section .note.GNU-stack,"",@progbits
