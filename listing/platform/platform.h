// The platform layer: where the listing comes from and where the table
// goes, which system's table (system.h) applies, what is known of the
// standard streams, and the texts of the system's errors. This is the one
// place that knows which system it runs on.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/system.h"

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

// The table of the system that this build runs on.
#if defined(LISTING_MSDOS)
inline constexpr const System& this_system = dos_system;
#elif defined(_WIN32)
inline constexpr const System& this_system = windows_system;
#else
inline constexpr const System& this_system = posix_system;
#endif
inline constexpr std::string_view line_end = this_system.line_end;

// Puts standard input and output in the state the reader and writer expect:
// raw bytes in, raw bytes out.
void prepare_standard_streams();

// A file descriptor as a source or a sink.
InputSource descriptor_input(int fd);
OutputSink descriptor_output(int fd);

InputSource standard_input();
OutputSink standard_output();
// Whether standard output is a terminal or a device, to which each record
// goes at once.
bool standard_output_is_terminal();
// Whether standard input is the console (a terminal on Unix), where a user
// types the listing.
bool standard_input_is_console();
// Whether path names a file that can be opened for reading: not a
// directory or a device. Nothing is read.
bool names_readable_file(const char* path);

// A block for what a filter keeps from line to line, as realloc makes one.
// On MS-DOS it comes from the heap's other end than the reader's memory, so
// that neither is in the other's way (dos_heap.h); elsewhere it is
// std::realloc's.
void* reallocate_long_lived(void* block, std::size_t size);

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

// What the result of a system's write tells: the count written, or, for a
// negative count, that nothing was written because of error. A write that
// wrote nothing and gave no reason is an error too (EIO), so that no loop
// waits on it for ever.
constexpr Written written_of(long count, int error) {
    if (count > 0) return {static_cast<std::size_t>(count), 0};
    if (count == 0) return {0, EIO};
    return {0, error};
}

}  // namespace listing::platform
