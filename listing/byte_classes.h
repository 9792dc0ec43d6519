// The reader's index of what it has read: for every 64 bytes, one bit per
// byte for each class of byte that the line and field scanners look for, so
// that they find line ends, field ends and phrases a word at a time instead
// of a byte at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The index of a buffer: for each class, a bit for each byte (bit i of word
// w is byte 64 * w + i), in words of its own, stride words apart.
struct ByteClassIndex {
    std::uint64_t* words = nullptr;
    std::size_t stride = 0;

    std::uint64_t* of(byte_class c) const { return words + c * stride; }
    // The same index from word w on.
    ByteClassIndex from_word(std::size_t w) const { return {words + w, stride}; }
};

inline constexpr unsigned first_phrase_class = procedure_class;

// The two bytes that mark a phrase class (c from first_phrase_class on).
constexpr std::string_view phrase_class_start(unsigned c) {
    constexpr std::string_view starts[] = {"pr", "cl", "va", "gl"};
    return starts[c - first_phrase_class];
}

// Fills the index words 0 to words - 1 of each class for the 64 bytes at
// data + 64 * w. The byte after the last word is read too (phrase classes
// look at byte pairs), so it must be readable.
void classify_bytes(const char* data, std::size_t words, ByteClassIndex index);

// The same, a byte at a time: the kernel for processors without a vector
// one, and the reference the vector kernel is tested against.
void classify_bytes_portable(const char* data, std::size_t words, ByteClassIndex index);

// The bits of one class from position p on: bit i is position p + i, for i
// up to window_width - 1 at least (and beyond, a set bit is a member too).
// Most fields end in them. The words of p and the word after it are read.
inline constexpr std::size_t window_width = 57;

inline std::uint64_t class_window(const std::uint64_t* bits, std::size_t p) {
    if constexpr (std::endian::native == std::endian::little) {
        // The words are one bit string: a load at p's byte holds p.
        std::uint64_t window;
        std::memcpy(&window, reinterpret_cast<const unsigned char*>(bits) + (p >> 3), sizeof window);
        return window >> (p & 7);
    } else {
        const std::size_t word = p >> 6;
        const unsigned shift = p & 63;
        return (bits[word] >> shift) | ((bits[word + 1] << 1) << (63 - shift));
    }
}

// First position in [from, to) whose bit is set in bits, or to if none.
// Positions count from the start of the indexed data; from may be to, but
// no more than the data indexed, and a word past the one of from and of
// to - 1 must be readable (its bits may be anything).
//
// The rare case first: nothing in the first window.
inline std::size_t find_byte_class_beyond(const std::uint64_t* bits, std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; p += window_width) {
        const std::uint64_t window = class_window(bits, p);
        if (window != 0) {
            const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(window));
            return at < to ? at : to;
        }
    }
    return to;
}

// Last position in [from, to) whose bit is set in bits, or to if none.
inline std::size_t find_last_byte_class(const std::uint64_t* bits, std::size_t from, std::size_t to) {
    if (from >= to) return to;
    const std::size_t first_word = from >> 6;
    std::size_t w = (to - 1) >> 6;
    std::uint64_t word = bits[w] & (~std::uint64_t{0} >> (63 - ((to - 1) & 63)));
    for (;;) {
        if (w == first_word) word &= ~std::uint64_t{0} << (from & 63);
        if (word != 0) return w * 64 + 63 - static_cast<std::size_t>(std::countl_zero(word));
        if (w == first_word) return to;
        word = bits[--w];
    }
}

inline std::size_t find_byte_class(const std::uint64_t* bits, std::size_t from, std::size_t to) {
    const std::uint64_t window = class_window(bits, from);
    if (window != 0) {
        const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(window));
        return at < to ? at : to;
    }
    return from + window_width < to ? find_byte_class_beyond(bits, from + window_width, to) : to;
}

}  // namespace listing
