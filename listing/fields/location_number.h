// Location numbers: base-16 text read as a saturated signed 32-bit value.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "read/line_reader.h"

namespace listing {

struct LocationNumber {
    std::int32_t value;
    std::size_t end;  // offset of the first character not taken, in the text read
};

namespace detail {

// Digit value of each byte in base 16, or -1 for a byte that is no digit.
inline constexpr std::array<signed char, 256> hex_digit_values = [] {
    std::array<signed char, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<signed char>(i);
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<signed char>(10 + i);
        table['A' + i] = static_cast<signed char>(10 + i);
    }
    return table;
}();

constexpr int digit_value(char c) { return hex_digit_values[static_cast<unsigned char>(c)]; }

constexpr bool is_white_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A magnitude above 2147483647 reads as 2147483647, however many digits
// made it: past 32 bits it stops growing, so it cannot overflow either.
constexpr std::uint64_t with_digit(std::uint64_t magnitude, int digit) {
    return magnitude >> 32 ? magnitude : (magnitude << 4) | static_cast<std::uint64_t>(digit);
}
constexpr std::int32_t saturated(std::uint64_t magnitude) {
    return static_cast<std::int32_t>(magnitude > 2147483647u ? 2147483647u : magnitude);
}

}  // namespace detail

// Reads, a byte at a time and within text only: white space, an optional
// sign, an optional "0x" or "0X", then hexadecimal digits, saturated before
// the sign is applied. Without a digit the value is 0 and end is 0, the
// start of the text.
constexpr LocationNumber read_location_number_bytewise(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && detail::is_white_space(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The prefix is passed over whatever follows it, so "0xg" holds no digit.
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;

    const std::size_t digits_start = i;
    std::uint64_t magnitude = 0;
    for (int d; i < n && (d = detail::digit_value(text[i])) >= 0; ++i) magnitude = detail::with_digit(magnitude, d);
    if (i == digits_start) return {0, 0};
    const std::int32_t value = detail::saturated(magnitude);
    return {negative ? -value : value, i};
}

namespace detail {

// The read below takes 8 bytes of the text as a word, the first byte
// lowest.
inline constexpr std::uint64_t each_byte = 0x0101010101010101u;

// 0x80 in each byte of x that is no hexadecimal digit, 0 in the others:
// a byte from 0x80 up is none; below, a digit is at least '0' and below
// '9' + 1, a letter with 0x20 set at least 'a' and below 'f' + 1. Each
// bound is one add that carries into the byte's top bit, never beyond it.
constexpr std::uint64_t non_digit_bytes(std::uint64_t x) {
    const std::uint64_t low7 = x & (each_byte * 0x7F);
    const std::uint64_t folded = low7 | (each_byte * 0x20);
    const std::uint64_t digit = (low7 + each_byte * (0x80 - '0')) & ~(low7 + each_byte * (0x80 - '9' - 1));
    const std::uint64_t letter = (folded + each_byte * (0x80 - 'a')) & ~(folded + each_byte * (0x80 - 'f' - 1));
    return (~(digit | letter) | x) & (each_byte * 0x80);
}

// The value of the k digits (1 to 8) in the lowest bytes of x. A digit's
// value is its low nibble, and 9 more for a letter, the one kind with 0x40
// set. The digits go to the top of the word, the first one in the top byte
// once the bytes are swapped; then pairs, quads and all eight are joined,
// each byte's nibble above the one below it.
inline std::uint32_t digits_value(std::uint64_t x, std::size_t k) {
    std::uint64_t v = (x & (each_byte * 0x0F)) + ((x >> 6) & each_byte) * 9;
    v = __builtin_bswap64(v << (8 * (sizeof x - k)));
    v = (v | v >> 4) & 0x00FF00FF00FF00FFu;
    v = (v | v >> 8) & 0x0000FFFF0000FFFFu;
    v = (v | v >> 16) & 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(v);
}

}  // namespace detail

// The same read of a padded text, by SWAR: up to 8 digits, with or without
// "0x", are taken as one 64-bit word, with no branch on how many there are
// (the bytes past the text never count). Anything else is read a byte at a
// time.
inline LocationNumber read_location_number(PaddedText padded) {
    const std::string_view text = padded.view();
    const char* const p = text.data();
    const std::size_t n = text.size();
    if constexpr (std::endian::native == std::endian::little) {
        if (n > 0) {
            // Tested without branches: a prefix comes and goes at random.
            std::uint16_t first_two;
            std::memcpy(&first_two, p, sizeof first_two);
            // 0x2000 sets the case bit of the second byte (little-endian):
            // "0X" folds to "0x", and no other pair of bytes becomes it.
            const bool has_prefix = (n > 1) & ((first_two | 0x2000) == ('0' | 'x' << 8));
            const std::size_t prefix = 2 * static_cast<std::size_t>(has_prefix);
            const std::size_t room = n - prefix;
            std::uint64_t x;
            static_assert(2 + sizeof x <= over_read::number_word);
            std::memcpy(&x, p + prefix, sizeof x);
            std::size_t k = static_cast<std::size_t>(std::countr_zero(detail::non_digit_bytes(x))) / 8;
            if (k > room) k = room;
            // 8 digits may go on: the byte loop.
            if (k < sizeof x || room == sizeof x) {
                if (k > 0) return {detail::saturated(detail::digits_value(x, k)), prefix + k};
                // No digit: after a prefix there is none; else white
                // space or a sign may come first, for the byte loop.
                if (prefix > 0) return {0, 0};
            }
        }
    }
    return read_location_number_bytewise(text);
}

// The part of a location that the tables print: its low 16 bits, unsigned.
constexpr std::uint16_t low_16_bits(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

}  // namespace listing
