// The platform layer: where the listing comes from and where the table
// goes, the sizes of reads and of the output buffer, the line end, the
// programs' names and help switches, and the texts of the system's errors.
// This is the one place that knows which system it runs on.
#pragma once

#include <cstddef>
#include <string_view>

namespace listing {

// A source and a sink of bytes: a read and a write function with a
// context, so that the reader and the writer run as well on a file
// descriptor as on a string in memory (memory_stream.h).
struct ReadResult {
    std::size_t count;  // bytes placed in the buffer; 0 with error 0 is the end
    int error;          // the system's code of a failed read, else 0
};

struct InputSource {
    void* context;
    // Reads at most size bytes (size > 0) into buffer.
    ReadResult (*read)(void* context, char* buffer, std::size_t size);
};

struct OutputSink {
    void* context;
    // Writes all size bytes; returns 0, or the system's code of the failure.
    int (*write)(void* context, const char* data, std::size_t size);
};

}  // namespace listing

namespace listing::platform {

// Every output line ends in this.
#if defined(_WIN32) || defined(LISTING_MSDOS)
inline constexpr std::string_view line_end = "\r\n";
#else
inline constexpr std::string_view line_end = "\n";
#endif

// The most that the reader asks for in one read, and the output that the
// writer gathers before it writes. On MS-DOS the code, the data, the stack
// and the heap of a .COM program share 64 KiB. Elsewhere 64 KiB each (README,
// Performance, on the choice).
#if defined(LISTING_MSDOS)
inline constexpr std::size_t read_block_size = 2 * 1024;
inline constexpr std::size_t output_buffer_size = 1024;
#else
inline constexpr std::size_t read_block_size = 64 * 1024;
inline constexpr std::size_t output_buffer_size = 64 * 1024;
#endif

// On MS-DOS, the least heap that a run needs, which the start-up code
// checks for before anything is read: the reader's first buffer of a read
// block, and its index, an eighth of that for each of its seven classes,
// each with its over-read margin and its heap header. The reader checks
// that its first buffers fit in it.
inline constexpr std::size_t least_heap = read_block_size + 7 * (read_block_size / 8) + 8 * (32 + 16);

// How to make 8-bit text of a UTF-16 or UTF-32 listing with what the system
// has, as the message that refuses one says; and where --help says the full
// documentation is: the manual page, or on Windows and DOS the text page
// that the zip puts beside the program.
#if defined(LISTING_MSDOS)
// DOS has no tool for it.
inline constexpr std::string_view utf16_conversion = "on the system that wrote it";
inline constexpr std::string_view utf32_conversion = "on the system that wrote it";
inline constexpr std::string_view utf16le_conversion = "on the system that wrote it";
inline constexpr std::string_view utf16be_conversion = "on the system that wrote it";
#elif defined(_WIN32)
// Windows's own cmd and PowerShell; Wine's type copies the bytes unchanged.
inline constexpr std::string_view utf16_conversion = "in Windows's cmd: type LISTING > NEW";
inline constexpr std::string_view utf32_conversion =
    "in PowerShell: Get-Content -Encoding UTF32 LISTING | Set-Content -Encoding UTF8 NEW";
inline constexpr std::string_view utf16le_conversion =
    "in PowerShell: Get-Content -Encoding Unicode LISTING | Set-Content -Encoding UTF8 NEW";
inline constexpr std::string_view utf16be_conversion =
    "in PowerShell: Get-Content -Encoding BigEndianUnicode LISTING | Set-Content -Encoding UTF8 NEW";
#else
inline constexpr std::string_view utf16_conversion = "iconv -f UTF-16 -t UTF-8";
inline constexpr std::string_view utf32_conversion = "iconv -f UTF-32 -t UTF-8";
inline constexpr std::string_view utf16le_conversion = "iconv -f UTF-16LE -t UTF-8";
inline constexpr std::string_view utf16be_conversion = "iconv -f UTF-16BE -t UTF-8";
#endif
// On MS-DOS the programs go by their 8.3 names (ProgramText::dos_name).
// DOS and Windows users ask a program for help with /?; on DOS every
// argument that begins with "/" is a switch, never a file's name.
#if defined(LISTING_MSDOS)
inline constexpr bool dos_names = true;
inline constexpr bool manual_is_text_page = true;
inline constexpr std::string_view program_suffix = ".COM";
inline constexpr std::string_view text_page_suffix = ".TXT";
inline constexpr bool dos_switches = true;
inline constexpr bool slash_question_is_help = true;
inline constexpr std::string_view help_switch = "/?";
#elif defined(_WIN32)
inline constexpr bool dos_names = false;
inline constexpr bool manual_is_text_page = true;
inline constexpr std::string_view program_suffix = ".exe";
inline constexpr std::string_view text_page_suffix = ".txt";
inline constexpr bool dos_switches = false;
inline constexpr bool slash_question_is_help = true;
inline constexpr std::string_view help_switch = "--help";
#else
inline constexpr bool dos_names = false;
inline constexpr bool manual_is_text_page = false;
inline constexpr std::string_view program_suffix = "";
inline constexpr std::string_view text_page_suffix = "";
inline constexpr bool dos_switches = false;
inline constexpr bool slash_question_is_help = false;
inline constexpr std::string_view help_switch = "--help";
#endif

// Puts standard input and output in the state the reader and writer expect:
// raw bytes in, raw bytes out.
void prepare_standard_streams();

// A file descriptor as a source or a sink.
InputSource descriptor_input(int fd);
OutputSink descriptor_output(int fd);

InputSource standard_input();
OutputSink standard_output();
bool standard_output_is_terminal();

// Best effort: a message that cannot be written has nowhere else to go.
// Each line of text ends in line_end.
void write_standard_error(std::string_view text);

// The system's text for an error of its own (errno; on MS-DOS, DOS's
// error codes).
const char* error_text(int error);

// What each system's layer gives the one above it (platform.cpp): one read
// of at most size bytes (size > 0), and one write of at most size bytes that
// writes at least one or fails.
struct Written {
    std::size_t count;
    int error;  // 0, or why nothing was written
};
ReadResult read_some(int fd, char* buffer, std::size_t size);
Written write_some(int fd, const char* data, std::size_t size);

}  // namespace listing::platform
