// The reader's index of what it has read: for every 64 bytes, one bit per
// byte for each class of byte that the line and field scanners look for, so
// that they find line ends, field ends and phrases a word at a time instead
// of a byte at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listing {

enum byte_class : unsigned {
    line_end_class,         // LF
    name_end_class,         // the name separators: space, tab, colon, LF, CR
    description_end_class,  // the description separators: tab, LF, CR
    // Where a phrase may start: its first two bytes are there.
    procedure_class,  // "pr", as in "procedure at "
    class_class,      // "cl", as in "class at "
    variable_class,   // "va", as in "variable at "
    global_class,     // "gl", as in "global entry"
    byte_class_count,
};

struct ByteClassWord {
    std::uint64_t bits[byte_class_count];  // bit i: byte i of the 64
};

inline constexpr unsigned first_phrase_class = procedure_class;

// The two bytes that mark a phrase class (c from first_phrase_class on).
constexpr std::string_view phrase_class_start(unsigned c) {
    constexpr std::string_view starts[] = {"pr", "cl", "va", "gl"};
    return starts[c - first_phrase_class];
}

// Fills index[i] for the 64 bytes at data + 64 * i, for each i < words. The
// byte after the last word is read too (phrase classes look at byte pairs),
// so it must be readable.
void classify_bytes(const char* data, std::size_t words, ByteClassWord* index);

// The same, a byte at a time: the kernel for processors without a vector
// one, and the reference the vector kernel is tested against.
void classify_bytes_portable(const char* data, std::size_t words, ByteClassWord* index);

// The 64 bits of class c from position p on, across two words: most
// fields end in them.
inline std::uint64_t class_window(const ByteClassWord* index, byte_class c, std::size_t p) {
    const std::size_t word = p >> 6;
    const unsigned shift = p & 63;
    return (index[word].bits[c] >> shift) | ((index[word + 1].bits[c] << 1) << (63 - shift));
}

// First position in [from, to) whose byte is of class c, or to if none.
// Positions count from the start of the indexed data; from may be to, but
// no more than the data indexed, and the index must hold a word past the
// one of from and of to - 1 (its bits may be anything).
//
// The rare case first: nothing in the first 64 bytes.
inline std::size_t find_byte_class_beyond(const ByteClassWord* index, byte_class c, std::size_t from,
                                          std::size_t to) {
    for (std::size_t p = from; p < to; p += 64) {
        const std::uint64_t window = class_window(index, c, p);
        if (window != 0) {
            const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(window));
            return at < to ? at : to;
        }
    }
    return to;
}

inline std::size_t find_byte_class(const ByteClassWord* index, byte_class c, std::size_t from, std::size_t to) {
    const std::uint64_t window = class_window(index, c, from);
    if (window != 0) {
        const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(window));
        return at < to ? at : to;
    }
    return from + 64 < to ? find_byte_class_beyond(index, c, from + 64, to) : to;
}

}  // namespace listing
