// Where the listing comes from and where the table goes: a read and a write
// function with a context, so that the reader and writer run as well on a
// file descriptor as on a string in memory.
#pragma once

#include <cstddef>

namespace listing {

struct ReadResult {
    std::size_t count;  // bytes placed in the buffer; 0 with error 0 is the end
    int error;          // errno of a failed read, else 0
};

struct InputSource {
    void* context;
    // Reads at most size bytes (size > 0) into buffer.
    ReadResult (*read)(void* context, char* buffer, std::size_t size);
};

struct OutputSink {
    void* context;
    // Writes all size bytes; returns 0, or the errno of the failure.
    int (*write)(void* context, const char* data, std::size_t size);
};

}  // namespace listing
