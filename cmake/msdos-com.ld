/* A .COM program: one file of code and data, loaded at offset 0x100 of the
   memory block that DOS gives it, with the program segment prefix below.
   The link makes an ELF file, of which objcopy takes the bytes: ld's own
   binary output does not resolve references into the sections of which it
   keeps one copy, such as the tables of inline variables. The bytes of
   .bss are not in the file; the start-up code clears them. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
SECTIONS
{
    . = 0x100;
    /* The start-up code, and the name that its messages begin with, at the
       start of the file (listing/platform/dos_start.S says why). */
    .text : { *(.text.start) *(.text.start.name) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : { KEEP(*(.init_array .init_array.*)) }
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
/* The start-up code runs no constructors: a global that needs one would
   be left unmade. */
ASSERT(SIZEOF(.init_array) == 0, "a global of the program needs a constructor, which the start-up code does not run")
/* The stack and the heap share what is left of the 64 KiB. */
ASSERT(__program_end <= 0xC000, "the program leaves too little of its 64 KiB for the stack and the heap")
