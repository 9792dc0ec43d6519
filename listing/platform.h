// The platform layer: standard streams, error texts and the line end of
// output. This is the one place that knows which system it runs on.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_stream.h"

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
inline constexpr std::size_t output_buffer_size = 2 * 1024;
#else
inline constexpr std::size_t read_block_size = 64 * 1024;
inline constexpr std::size_t output_buffer_size = 64 * 1024;
#endif

// DOS users ask a program for help with /?.
#if defined(LISTING_MSDOS)
inline constexpr std::string_view help_switch = "/?";
#else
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
void write_standard_error(std::string_view text);

// The system's text for an errno value.
const char* error_text(int error);

}  // namespace listing::platform
