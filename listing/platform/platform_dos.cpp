// Standard streams on MS-DOS: handles 0, 1 and 2 through int 21h. DOS
// passes a file's bytes as they are; the reader applies the DOS text rules
// itself, as everywhere, and the writer's line ends are already CR LF.
//
// Each int 21h statement names what DOS returns: the carry flag, AX (the
// count, or the error code when carry is set) and, for IOCTL, DX; DOS
// changes no other register. A read writes the buffer, hence "memory".
#include "platform/dos_runtime.h"
#include "platform/platform.h"

namespace listing::platform {

// DOS counts bytes in 16 bits, and every buffer of the program lies in its
// one segment of 64 KiB, code included: no count passed here can be cut.
static_assert(read_block_size <= 0xFFFF && output_buffer_size <= 0xFFFF);

ReadResult read_some(int fd, char* buffer, std::size_t size) {
    unsigned ax = 0x3F00;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd), "c"(size), "d"(buffer) : "memory");
    if (carry) return {0, static_cast<int>(ax & 0xFFFF)};
    return {ax & 0xFFFF, 0};
}

// A write that DOS cuts short without a reason: the disk is full.
Written write_some(int fd, const char* data, std::size_t size) {
    unsigned ax = 0x4000;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=@ccc"(carry) : "b"(fd), "c"(size), "d"(data) : "memory");
    if (carry) return {0, static_cast<int>(ax & 0xFFFF)};
    if ((ax & 0xFFFF) == 0) return {0, dos::disk_full};
    return {ax & 0xFFFF, 0};
}

void prepare_standard_streams() {}

// IOCTL, get device information: bit 7 of DX is set for a device, such as
// the console, and clear for a file. AX comes back changed either way.
bool standard_output_is_terminal() {
    unsigned ax = 0x4400;
    unsigned dx;
    bool carry;
    asm volatile("int $0x21" : "+a"(ax), "=d"(dx), "=@ccc"(carry) : "b"(1));
    return !carry && (dx & 0x80) != 0;
}

const char* error_text(int error) { return dos::error_text(error); }

}  // namespace listing::platform
