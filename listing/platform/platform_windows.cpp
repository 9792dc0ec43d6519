// Standard streams on Windows: the C runtime's descriptors, switched to
// binary so that the reader sees the bytes as they are and applies the DOS
// text rules itself, and the writer's CR LF line ends go out unchanged.
#include <cerrno>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/platform.h"

namespace listing::platform {
namespace {

// The errno of a failed WriteFile. A pipe without reader is a broken pipe,
// as everywhere else.
int error_of_write(DWORD cause) {
    switch (cause) {
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
    case ERROR_PIPE_NOT_CONNECTED:
        return EPIPE;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    default:
        return EIO;
    }
}

}  // namespace

ReadResult read_some(int fd, char* buffer, std::size_t size) {
    const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int n = ::_read(fd, buffer, count);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    return {0, errno};
}

// Binary output by WriteFile itself: the C runtime's _write may clear the
// system's reason for a failure before it can be read.
Written write_some(int fd, const char* data, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE) return {0, EBADF};
    const DWORD count = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!::WriteFile(handle, data, count, &written, nullptr)) return written_of(-1, error_of_write(::GetLastError()));
    return written_of(static_cast<long>(written), 0);
}

void prepare_standard_streams() {
    ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
}

bool standard_output_is_terminal() { return ::_isatty(1) != 0; }

// A console, not any device: _isatty is true for NUL too.
bool standard_input_is_console() {
    DWORD mode;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

bool names_readable_file(const char* path) {
    const int fd = ::_open(path, _O_RDONLY | _O_BINARY);
    if (fd < 0) return false;
    struct _stat64 status;
    const bool file = ::_fstat64(fd, &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG;
    ::_close(fd);
    return file;
}

void* reallocate_long_lived(void* block, std::size_t size) { return std::realloc(block, size); }

const char* error_text(int error) { return std::strerror(error); }

}  // namespace listing::platform
