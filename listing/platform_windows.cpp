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

int write_descriptor(void* context, const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned count = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
        const int n = ::_write(descriptor_of(context), data, count);
        if (n < 0) {
            // The C runtime calls a pipe without reader an invalid argument;
            // it is a broken pipe, as everywhere else.
            const DWORD cause = ::GetLastError();
            if (cause == ERROR_NO_DATA || cause == ERROR_BROKEN_PIPE || cause == ERROR_PIPE_NOT_CONNECTED)
                return EPIPE;
            return errno;
        }
        if (n == 0) return EIO;  // no progress and no reason: do not spin
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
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

void write_standard_error(std::string_view text) {
    // Standard error stays a text stream: its LFs go out as CR LF.
    write_descriptor(descriptor_context(2), text.data(), text.size());
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace listing::platform
