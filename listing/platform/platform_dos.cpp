// Standard streams on MS-DOS: handles 0, 1 and 2 through int 21h. DOS
// passes a file's bytes as they are; the reader applies the DOS text rules
// itself, as everywhere, and the writer's line ends are already CR LF.
//
// Each int 21h statement names what DOS returns: the carry flag, AX (the
// count, or the error code when carry is set) and, for IOCTL, DX; DOS
// changes no other register. A read writes the buffer, hence "memory".
#include <cstdint>

#include "platform/dos_heap.h"
#include "platform/dos_runtime.h"
#include "platform/platform.h"

// Set by the critical error handler (dos_start.S).
extern "C" std::uint16_t dos_critical_error;

namespace listing::platform {

// DOS counts bytes in 16 bits, and every buffer of the program lies in its
// one segment of 64 KiB, code included: no count passed here can be cut.
static_assert(this_system.read_block_size <= 0xFFFF && this_system.output_buffer_size <= 0xFFFF);

namespace {

// The code of a failed call: for a critical error that the program's
// handler failed, the critical error's own.
int error_of(unsigned ax) {
    const int code = static_cast<int>(ax & 0xFFFF);
    return code == dos::fail_on_critical_error && dos_critical_error != 0 ? dos_critical_error : code;
}

}  // namespace

ReadResult read_some(int fd, char* buffer, std::size_t size) {
    unsigned ax = 0x3F00;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd), "c"(size), "d"(buffer) : "memory");
    if (carry) return {0, error_of(ax)};
    return {ax & 0xFFFF, 0};
}

// A write that DOS cuts short without a reason: the disk is full.
Written write_some(int fd, const char* data, std::size_t size) {
    unsigned ax = 0x4000;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd), "c"(size), "d"(data) : "memory");
    if (carry) return {0, error_of(ax)};
    if ((ax & 0xFFFF) == 0) return {0, dos::disk_full};
    return {ax & 0xFFFF, 0};
}

void prepare_standard_streams() {}

namespace {

// IOCTL, get device information: bit 7 of DX is set for a device, such as
// the console, and clear for a file; for a device, bit 0 is set for the
// console's input. AX comes back changed either way. 0 if DOS fails.
constexpr unsigned is_device = 0x80;
constexpr unsigned is_console_input = 0x01;
unsigned device_information(int handle) {
    unsigned ax = 0x4400;
    unsigned dx;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=d"(dx), "=@ccc"(carry) : "b"(handle));
    return carry ? 0 : dx;
}

}  // namespace

bool standard_output_is_terminal() { return (device_information(1) & is_device) != 0; }

bool standard_input_is_console() {
    return (device_information(0) & (is_device | is_console_input)) == (is_device | is_console_input);
}

// Open (3Dh) for reading, and close (3Eh): a directory cannot be opened.
bool names_readable_file(const char* path) {
    unsigned ax = 0x3D00;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "d"(path) : "memory");
    if (carry) return false;
    const int handle = static_cast<int>(ax & 0xFFFF);
    const bool file = (device_information(handle) & is_device) == 0;
    ax = 0x3E00;
    asm volatile("int $0x21" : "+a"(ax) : "b"(handle) : "cc", "memory");
    return file;
}

void* reallocate_long_lived(void* block, std::size_t size) { return dos::reallocate_long_lived(block, size); }

const char* error_text(int error) { return dos::error_text(error); }

}  // namespace listing::platform
