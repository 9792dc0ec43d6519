/* A .COM program: one file of code and data, loaded at offset 0x100 of a
   segment that holds the program segment prefix below it and the stack at
   its top. The link makes an ELF file, of which objcopy takes the bytes:
   ld's own binary output does not resolve references into the sections of
   which it keeps one copy, such as the tables of inline variables. The
   bytes of .bss are not in the file; the start-up code clears them. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
SECTIONS
{
    . = 0x100;
    .text : { *(.text.start) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array))
        __init_array_end = .;
    }
    .data : { *(.data .data.*) }
    .bss : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __bss_end = .;
    }
    __program_end = .;
    /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}
/* The stack and the heap share what is left of the 64 KiB. */
ASSERT(__program_end <= 0xC000, "the program leaves too little of its 64 KiB for the stack and the heap")
