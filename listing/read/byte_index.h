// The structural index of the reader's buffer: a bit set for each class of
// byte that the scans look for (line ends, field separators, the first two
// bytes of each phrase), so that they go a word at a time, and the scans of
// it. The kernels that make its words are index_kernels.h's.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "listing_text.h"
#include "read/padded_memory.h"

namespace listing {

// The index's words: word w holds one bit for each of the word_bits bytes
// of the buffer from word_bits * w on, the first byte lowest.
using IndexWord = std::uint64_t;
inline constexpr std::size_t word_bits = 64;
inline constexpr std::size_t word_bytes = sizeof(IndexWord);
inline constexpr unsigned word_shift = 6;
static_assert(word_bits == 8 * word_bytes && std::size_t{1} << word_shift == word_bits);

// The words that index the first bytes bytes, and the word of position p.
constexpr std::size_t words_for(std::size_t bytes) { return (bytes + word_bits - 1) >> word_shift; }
constexpr std::size_t word_of(std::size_t p) { return p >> word_shift; }

enum byte_class : unsigned {
    line_end_class,         // LF
    name_end_class,         // the name separators
    description_end_class,  // the description separators
    // Then one class for each phrase: where its first two bytes stand.
    first_phrase_class,
    byte_class_count = first_phrase_class + static_cast<unsigned>(phrase_count),
};

constexpr byte_class class_of(phrase p) { return static_cast<byte_class>(unsigned{first_phrase_class} + unsigned{p}); }

// The bytes of each separator class, of which the kernels are made. The
// fields' classes are the field separators but the LF, the one that never
// stands inside a line.
inline constexpr SeparatorSet name_ends_in_line = name_separators.without('\n');
inline constexpr SeparatorSet description_ends_in_line = description_separators.without('\n');
inline constexpr const SeparatorSet* class_separators[first_phrase_class] = {
    &line_feed,
    &name_ends_in_line,
    &description_ends_in_line,
};

// The index of a buffer: for each class a bit set of IndexWords, each
// padded, as the scans below read a word past its last
// (over_read::index_window); null for the class of a phrase that the rule
// does not look for.
struct ByteClassIndex {
    IndexWord* bits[byte_class_count] = {};
};

// Whether the index for a rule's phrases has class c: every separator
// class, and the class of each phrase that the rule looks for; and how many
// it has.
constexpr bool has_class(PhraseSet phrases, unsigned c) {
    return c < first_phrase_class || phrases.contains(static_cast<phrase>(c - first_phrase_class));
}
constexpr unsigned class_count(PhraseSet phrases) { return first_phrase_class + phrases.size(); }

// A kernel makes the index words first_word up to end_word (not included)
// of each class that the index has, from the bytes of buffer that they
// stand for and over_read::kernel_pair bytes after them, and returns
// whether any of those bytes is one of the terminators: the reader looks
// for them only in the blocks that hold one.
using IndexKernel = bool (*)(const char* buffer, std::size_t first_word, std::size_t end_word,
                             const ByteClassIndex& index);

// What a reader indexes for a rule: the classes of its phrases, and the
// kernel that makes them, the widest that the processor has
// (index_kernels.h).
struct IndexClasses {
    PhraseSet phrases;
    IndexKernel kernel;
};

// The bits of one class from position p on: bit i is position p + i, for i
// up to window_width - 1 at least (and beyond, a set bit is a member too).
// Most fields end in them. The words of p and the word after it are read.
inline constexpr std::size_t window_width = word_bits - 7;
inline IndexWord class_window(const IndexWord* bits, std::size_t p) {
    static_assert(sizeof(IndexWord) <= over_read::index_window);
    if constexpr (std::endian::native == std::endian::little) {
        // The words are one bit set in memory: a load at the byte that
        // holds p's bit holds window_width bits from p on.
        IndexWord window;
        std::memcpy(&window, reinterpret_cast<const unsigned char*>(bits) + p / 8, sizeof window);
        return window >> (p % 8);
    } else {
        const std::size_t word = word_of(p);
        const unsigned shift = p % word_bits;
        // Two shifts: one by word_bits - shift, undefined at shift 0.
        return (bits[word] >> shift) | ((bits[word + 1] << 1) << (word_bits - 1 - shift));
    }
}

namespace detail {
// The position of the lowest bit of a window from p that holds one, or to
// if that lies past it.
inline std::size_t first_in_window(std::size_t p, IndexWord window, std::size_t to) {
    const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(window));
    return at < to ? at : to;
}
}  // namespace detail

// First position in [from, to) whose bit is set, or to if none, when the
// first window holds none: the rare case, a loop kept apart from the one
// window that most fields end in.
inline std::size_t find_byte_class_beyond(const IndexWord* bits, std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; p += window_width) {
        const IndexWord window = class_window(bits, p);
        if (window != 0) return detail::first_in_window(p, window, to);
    }
    return to;
}

// First position in [from, to) whose bit is set in bits, or to if none.
// Positions count from the start of the buffer; from may be to, but no
// more than the bytes indexed. Bits past to may be anything.
inline std::size_t find_byte_class(const IndexWord* bits, std::size_t from, std::size_t to) {
    const IndexWord window = class_window(bits, from);
    if (window != 0) return detail::first_in_window(from, window, to);
    return from + window_width < to ? find_byte_class_beyond(bits, from + window_width, to) : to;
}

}  // namespace listing
