// Standard streams on Windows: the C runtime's descriptors, switched to
// binary so that the reader sees the bytes as they are and applies the DOS
// text rules itself, and the writer's CR LF line ends go out unchanged.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform.h"

namespace listing::platform {
namespace {

int descriptor_of(void* context) { return static_cast<int>(reinterpret_cast<std::intptr_t>(context)); }

void* descriptor_context(int fd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)); }

ReadResult read_descriptor(void* context, char* buffer, std::size_t size) {
    const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    const int n = ::_read(descriptor_of(context), buffer, count);
    if (n >= 0) return {static_cast<std::size_t>(n), 0};
    return {0, errno};
}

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

// Binary output by WriteFile itself: the C runtime's _write may clear the
// system's reason for a failure before it can be read.
int write_descriptor(void* context, const char* data, std::size_t size) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor_of(context)));
    if (handle == INVALID_HANDLE_VALUE) return EBADF;
    while (size > 0) {
        const DWORD count = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(handle, data, count, &written, nullptr)) return error_of_write(::GetLastError());
        if (written == 0) return EIO;  // no progress and no reason: do not spin
        data += written;
        size -= written;
    }
    return 0;
}

// Standard error stays a text stream, its LFs going out as CR LF: through
// the C runtime, best effort.
void write_text(int fd, std::string_view text) {
    while (!text.empty()) {
        const unsigned count = text.size() > INT_MAX ? INT_MAX : static_cast<unsigned>(text.size());
        const int n = ::_write(fd, text.data(), count);
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

void prepare_standard_streams() {
    ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
}

InputSource descriptor_input(int fd) { return {descriptor_context(fd), read_descriptor}; }

OutputSink descriptor_output(int fd) { return {descriptor_context(fd), write_descriptor}; }

InputSource standard_input() { return descriptor_input(0); }

OutputSink standard_output() { return descriptor_output(1); }

bool standard_output_is_terminal() { return ::_isatty(1) != 0; }

void write_standard_error(std::string_view text) { write_text(2, text); }

const char* error_text(int error) { return std::strerror(error); }

}  // namespace listing::platform
