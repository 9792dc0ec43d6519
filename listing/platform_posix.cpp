// Standard streams on POSIX systems: plain read(2) and write(2).
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include "platform.h"

namespace listing::platform {
namespace {

// The descriptor itself is the context's value, so context must not be dereferenced; descriptor 0
// typically arrives as a null pointer.
ReadResult read_descriptor(void* context, char* buffer, std::size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(context));
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        // A short count is passed on as it is; only 0 means the end of input.
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        if (errno != EINTR) return {0, errno};
    }
}

int write_descriptor(void* context, const char* data, std::size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(context));
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // The interrupted call wrote nothing, so data and size still stand for the retry.
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take only part: if 4 of 10 bytes go out, the next call gets data + 4 and
        // size 6.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

void* descriptor_context(int fd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)); }

}  // namespace

void prepare_standard_streams() {}

InputSource descriptor_input(int fd) { return {descriptor_context(fd), read_descriptor}; }

OutputSink descriptor_output(int fd) { return {descriptor_context(fd), write_descriptor}; }

InputSource standard_input() { return descriptor_input(STDIN_FILENO); }

OutputSink standard_output() { return descriptor_output(STDOUT_FILENO); }

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

void write_standard_error(std::string_view text) {
    // Shares the loop that finishes partial writes; its error code is dropped.
    write_descriptor(descriptor_context(STDERR_FILENO), text.data(), text.size());
}

// A later strerror call may overwrite this text.
const char* error_text(int error) { return std::strerror(error); }

}  // namespace listing::platform
