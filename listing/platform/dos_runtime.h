// The small runtime of the MS-DOS build, which links no C library: the
// memory and string functions that the compiler and the reader call, DOS's
// error texts and the command line's splitter; the heap is dos_heap.h. On
// MS-DOS they are memcpy and the rest (dos_runtime.cpp); the tests run them
// on any machine under these names.
#pragma once

#include <cstddef>
#include <cstdint>

namespace listing::dos {

void* copy_bytes(void* to, const void* from, std::size_t count);  // memcpy
void* move_bytes(void* to, const void* from, std::size_t count);  // memmove
void* fill_bytes(void* to, int value, std::size_t count);         // memset
int compare_bytes(const void* a, const void* b, std::size_t count);
const void* find_byte(const void* bytes, int value, std::size_t count);
std::size_t text_length(const char* text);
int count_trailing_zeros(std::uint64_t value);  // value != 0

// DOS's error codes that the programs meet, as function 59h would name
// them, and their texts: DOS's own, as its shell shows them, for the codes
// of a denied access, a bad handle and the critical errors of a disk or a
// device; "Disk full", of the programs' own, for a write that DOS cut short
// without a code, which is what a full disk gives; "DOS error N" for any
// other. A critical error that the program's handler failed gives
// fail_on_critical_error, which the program reports by the critical
// error's own code (dos_start.S).
inline constexpr int access_denied = 5;
inline constexpr int invalid_handle = 6;
// The critical errors, 13h above the codes that int 24h gets (00h-0Ch, 0Fh).
inline constexpr int write_protected = 0x13;
inline constexpr int unknown_unit = 0x14;
inline constexpr int not_ready = 0x15;
inline constexpr int unknown_command = 0x16;
inline constexpr int data_error = 0x17;
inline constexpr int bad_request_length = 0x18;
inline constexpr int seek_error = 0x19;
inline constexpr int unknown_media = 0x1A;
inline constexpr int sector_not_found = 0x1B;
inline constexpr int out_of_paper = 0x1C;
inline constexpr int write_fault = 0x1D;
inline constexpr int read_fault = 0x1E;
inline constexpr int general_failure = 0x1F;
inline constexpr int invalid_disk_change = 0x22;
inline constexpr int disk_full = 0x27;
inline constexpr int fail_on_critical_error = 0x53;
// Valid until the next call.
const char* error_text(int code);

// The command line as DOS keeps it in the PSP from offset 0x80: a count,
// then at most 127 bytes of text, ended by a CR, all that the user typed
// after the program's name. split_command_tail splits it at blanks (spaces
// and tabs) into text, of tail_text_size bytes, and arguments, of
// most_arguments + 2 pointers: arguments[0] is empty, since DOS gives the
// program's name elsewhere and no one here reads it, then the arguments,
// then a null. Returns their count, arguments[0] included.
inline constexpr std::size_t tail_text_size = 128;
// As many as 127 bytes hold: one-letter arguments with a blank between.
inline constexpr std::size_t most_arguments = tail_text_size / 2;
int split_command_tail(const char* tail, char* text, char** arguments);

// The stack grows down from the top of the program's memory by at most
// stack_room bytes; the heap ends below that. The programs reach about
// 2 KiB deep, the output buffer included, which CI checks under DOSBox over
// memory filled with a pattern.
inline constexpr std::size_t stack_room = 4 * 1024;
#if defined(LISTING_MSDOS)
// Set by the start-up code: the end of the memory that DOS gave, at most
// 64 KiB from the segment's start, where the stack starts.
extern char* stack_top;
#endif

}  // namespace listing::dos

#if defined(LISTING_MSDOS)
extern "C" char __program_end[];  // from the linker script
#endif
