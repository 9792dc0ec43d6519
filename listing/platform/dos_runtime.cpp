// The runtime of the MS-DOS build: plain byte loops, DOS's error texts and
// the command line's splitter. Elsewhere only the functions of
// dos_runtime.h are built, for the tests.
#include "platform/dos_runtime.h"

namespace listing::dos {

// Bytes go from first to last, so overlapping blocks come out right only when to is not above
// from; move_bytes takes either order.
void* copy_bytes(void* to, const void* from, std::size_t count) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    for (std::size_t i = 0; i < count; ++i) d[i] = s[i];
    return to;
}

// The addresses are compared as integers, since < on pointers into unrelated objects has no
// specified result. Moving bytes 0-3 up by one must start with byte 3, or byte 1 would be
// overwritten before its own turn.
void* move_bytes(void* to, const void* from, std::size_t count) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    // Forward when the copy lies below the original, so that no byte is
    // overwritten before it is read; else from the end.
    if (reinterpret_cast<std::uintptr_t>(d) < reinterpret_cast<std::uintptr_t>(s)) {
        for (std::size_t i = 0; i < count; ++i) d[i] = s[i];
    } else {
        for (std::size_t i = count; i > 0; --i) d[i - 1] = s[i - 1];
    }
    return to;
}

void* fill_bytes(void* to, int value, std::size_t count) {
    auto* d = static_cast<unsigned char*>(to);
    // Only the low byte of value is stored: 0x141 fills with 0x41.
    for (std::size_t i = 0; i < count; ++i) d[i] = static_cast<unsigned char>(value);
    return to;
}

// Bytes compare as unsigned, so 0x80 ranks above 0x7F. The first difference decides, and a count
// of 0 compares equal.
int compare_bytes(const void* a, const void* b, std::size_t count) {
    const auto* x = static_cast<const unsigned char*>(a);
    const auto* y = static_cast<const unsigned char*>(b);
    for (std::size_t i = 0; i < count; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

// value is narrowed to a byte as in fill_bytes, so -1 finds 0xFF.
const void* find_byte(const void* bytes, int value, std::size_t count) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i)
        if (p[i] == static_cast<unsigned char>(value)) return p + i;
    return nullptr;
}

std::size_t text_length(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// By halves: a count of the whole 64 bits would be a call to this.
int count_trailing_zeros(std::uint64_t value) {
    const auto low = static_cast<std::uint32_t>(value);
    // __builtin_ctz is undefined for 0, hence the test of the low half first, and the caller's
    // duty to pass a nonzero value. For 1 << 35 the low half is 0 and the high half is 8, which
    // gives 32 + 3.
    if (low != 0) return __builtin_ctz(low);
    return 32 + __builtin_ctz(static_cast<std::uint32_t>(value >> 32));
}

const char* error_text(int code) {
    switch (code) {
    case access_denied:
        return "Access denied";
    case invalid_handle:
        return "Invalid handle";
    case write_protected:
        return "Write protect error";
    case unknown_unit:
        return "Invalid unit";
    case not_ready:
        return "Not ready";
    case unknown_command:
        return "Invalid device request";
    case data_error:
        return "Data error";
    case bad_request_length:
        return "Invalid device request parameters";
    case seek_error:
        return "Seek error";
    case unknown_media:
        return "Invalid media type";
    case sector_not_found:
        return "Sector not found";
    case out_of_paper:
        return "Printer out of paper error";
    case write_fault:
        return "Write fault error";
    case read_fault:
        return "Read fault error";
    case general_failure:
        return "General failure";
    case invalid_disk_change:
        return "Invalid disk change";
    case disk_full:
        return "Disk full";
    }
    // The initial text sets the buffer's size: ten characters before the number, five digits and
    // the terminator. A longer prefix needs digits_at changed with it.
    static char text[] = "DOS error 65535";
    constexpr std::size_t digits_at = 10;
    // The mask keeps the number within the five digits that both buffers have room for; -1 reads
    // as 65535.
    unsigned value = static_cast<unsigned>(code) & 0xFFFF;
    char digits[5];
    std::size_t n = 0;
    // The digits come out lowest first; testing after the first one lets a value of 0 still give
    // "0".
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // Code 83 left '3', '8' in digits and is written back as "83". The terminator after it cuts
    // off what a longer number left from an earlier call.
    for (std::size_t i = 0; i < n; ++i) text[digits_at + i] = digits[n - 1 - i];
    text[digits_at + n] = '\0';
    return text;
}

int split_command_tail(const char* tail, char* text, char** arguments) {
    // The count is read as unsigned: as a negative char it would turn into a huge length. The
    // limit of 127 then leaves text's last byte for the terminator.
    std::size_t length = static_cast<unsigned char>(tail[0]);
    if (length > tail_text_size - 1) length = tail_text_size - 1;
    // text's last byte ends every text, the empty one of arguments[0] too.
    text[tail_text_size - 1] = '\0';
    std::size_t argc = 0;
    arguments[argc++] = text + tail_text_size - 1;
    for (std::size_t i = 0; i < length;) {
        const char c = tail[1 + i];
        if (c == '\r') {
            text[i] = '\0';
            break;
        }
        const bool blank = c == ' ' || c == '\t';
        // Blanks are stored as terminators, so a character at the start or after a terminator
        // begins an argument, and a run of blanks adds none. " A  B" gives pointers to text + 1
        // and text + 4, and argc is 3.
        if (!blank && (i == 0 || text[i - 1] == '\0')) arguments[argc++] = text + i;
        text[i++] = blank ? '\0' : c;
        // Ends the text so far, whichever way the loop stops; the next character overwrites it.
        text[i] = '\0';
    }
    arguments[argc] = nullptr;
    return static_cast<int>(argc);
}

}  // namespace listing::dos

#if defined(LISTING_MSDOS)

// What the compiler and the reader call by the C library's names.
extern "C" {

void* memcpy(void* to, const void* from, std::size_t count) { return listing::dos::copy_bytes(to, from, count); }
void* memmove(void* to, const void* from, std::size_t count) { return listing::dos::move_bytes(to, from, count); }
void* memset(void* to, int value, std::size_t count) { return listing::dos::fill_bytes(to, value, count); }
int memcmp(const void* a, const void* b, std::size_t count) { return listing::dos::compare_bytes(a, b, count); }
void* memchr(const void* bytes, int value, std::size_t count) {
    return const_cast<void*>(listing::dos::find_byte(bytes, value, count));
}
std::size_t strlen(const char* text) { return listing::dos::text_length(text); }
int __ctzdi2(unsigned long long value) { return listing::dos::count_trailing_zeros(value); }

}  // extern "C"

#endif
