// Standard streams on POSIX systems: plain read(2) and write(2).
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

namespace listing::platform {

ReadResult read_some(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        // A short count goes back as it is, and 0 means the end of the input.
        if (n >= 0) return {static_cast<std::size_t>(n), 0};
        // A signal that came before any byte was read lost nothing, so the read is simply
        // repeated.
        if (errno != EINTR) return {0, errno};
    }
}

Written write_some(int fd, const char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = ::write(fd, data, size);
        // errno counts only when n is negative; written_of turns a count of 0 into EIO.
        if (n >= 0 || errno != EINTR) return written_of(n, errno);
    }
}

void prepare_standard_streams() {}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

bool standard_input_is_console() { return ::isatty(STDIN_FILENO) == 1; }

bool names_readable_file(const char* path) {
    struct stat status;
    // Checked before opening, because opening a device or a FIFO can itself have effects or wait.
    if (::stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    // Opening tests the permission to read. O_NONBLOCK keeps it from waiting should path have
    // become a FIFO since the stat.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void* reallocate_long_lived(void* block, std::size_t size) { return std::realloc(block, size); }

const char* error_text(int error) { return std::strerror(error); }

}  // namespace listing::platform
