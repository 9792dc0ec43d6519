// The standard streams as the reader and the writer see them, the same on
// every system: a file descriptor (on MS-DOS a handle) carried as the
// context of a source or a sink, over the system's one read and one write.
#include "platform/platform.h"

#include <cstdint>

namespace listing::platform {
namespace {

void* context_of(int fd) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)); }
int descriptor_of(void* context) { return static_cast<int>(reinterpret_cast<std::intptr_t>(context)); }

ReadResult read_descriptor(void* context, char* buffer, std::size_t size) {
    return read_some(descriptor_of(context), buffer, size);
}

int write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const Written w = write_some(fd, data, size);
        if (w.error != 0) return w.error;
        data += w.count;
        size -= w.count;
    }
    return 0;
}

int write_descriptor(void* context, const char* data, std::size_t size) {
    return write_all(descriptor_of(context), data, size);
}

}  // namespace

InputSource descriptor_input(int fd) { return {context_of(fd), read_descriptor}; }

OutputSink descriptor_output(int fd) { return {context_of(fd), write_descriptor}; }

InputSource standard_input() { return descriptor_input(0); }

OutputSink standard_output() { return descriptor_output(1); }

void write_standard_error(std::string_view text) { write_all(2, text.data(), text.size()); }

}  // namespace listing::platform
