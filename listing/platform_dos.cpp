// Standard streams on MS-DOS: handles 0, 1 and 2 through int 21h. DOS
// passes a file's bytes as they are; the reader applies the DOS text rules
// itself, as everywhere, and the writer's line ends are already CR LF.
#include <cstdint>

#include "platform.h"

namespace listing::platform {
namespace {

// Error codes of DOS, as function 59h would name them, and one of ours for
// a write that DOS cut short without a reason: the disk is full.
constexpr int access_denied = 5;
constexpr int invalid_handle = 6;
constexpr int write_fault = 0x1D;
constexpr int read_fault = 0x1E;
constexpr int disk_full = 0x27;

// The most that one call moves: DOS counts bytes in 16 bits.
constexpr std::size_t most_per_call = 0x8000;

struct DosResult {
    unsigned ax;
    bool failed;  // the carry flag: ax is then the error code
};

DosResult read_handle(int handle, char* buffer, std::size_t count) {
    unsigned ax;
    bool carry;
    asm volatile("int $0x21"
                 : "=a"(ax), "=@ccc"(carry)
                 : "a"(0x3F00), "b"(handle), "c"(count), "d"(buffer)
                 : "memory");
    return {ax & 0xFFFF, carry};
}

DosResult write_handle(int handle, const char* data, std::size_t count) {
    unsigned ax;
    bool carry;
    asm volatile("int $0x21" : "=a"(ax), "=@ccc"(carry) : "a"(0x4000), "b"(handle), "c"(count), "d"(data) : "memory");
    return {ax & 0xFFFF, carry};
}

void* handle_context(int handle) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)); }
int handle_of(void* context) { return static_cast<int>(reinterpret_cast<std::intptr_t>(context)); }

ReadResult read_input(void* context, char* buffer, std::size_t size) {
    const DosResult r = read_handle(handle_of(context), buffer, size < most_per_call ? size : most_per_call);
    if (r.failed) return {0, static_cast<int>(r.ax)};
    return {r.ax, 0};
}

int write_output(void* context, const char* data, std::size_t size) {
    while (size > 0) {
        const std::size_t count = size < most_per_call ? size : most_per_call;
        const DosResult r = write_handle(handle_of(context), data, count);
        if (r.failed) return static_cast<int>(r.ax);
        if (r.ax == 0) return disk_full;
        data += r.ax;
        size -= r.ax;
    }
    return 0;
}

}  // namespace

void prepare_standard_streams() {}

InputSource descriptor_input(int fd) { return {handle_context(fd), read_input}; }

OutputSink descriptor_output(int fd) { return {handle_context(fd), write_output}; }

InputSource standard_input() { return descriptor_input(0); }

OutputSink standard_output() { return descriptor_output(1); }

// IOCTL, get device information: bit 7 is set for a device, such as the
// console, and clear for a file.
bool standard_output_is_terminal() {
    unsigned dx;
    bool carry;
    asm volatile("int $0x21" : "=d"(dx), "=@ccc"(carry) : "a"(0x4400), "b"(1) : "memory");
    return !carry && (dx & 0x80) != 0;
}

// Messages are text: each LF goes out as CR LF.
void write_standard_error(std::string_view text) {
    void* const error = handle_context(2);
    while (!text.empty()) {
        std::size_t line = 0;
        while (line < text.size() && text[line] != '\n') ++line;
        if (write_output(error, text.data(), line) != 0) return;
        if (line == text.size()) return;
        if (write_output(error, "\r\n", 2) != 0) return;
        text.remove_prefix(line + 1);
    }
}

const char* error_text(int error) {
    switch (error) {
    case access_denied:
        return "Access denied";
    case invalid_handle:
        return "Invalid handle";
    case write_fault:
        return "Write fault";
    case read_fault:
        return "Read fault";
    case disk_full:
        return "Disk full";
    default:
        return "DOS error";
    }
}

}  // namespace listing::platform
