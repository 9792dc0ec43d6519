// Location numbers: base-16 text read as a saturated signed 32-bit value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

}  // namespace detail

// Reads, within text and nothing beyond it: white space, an optional sign,
// an optional "0x" or "0X", then hexadecimal digits. A magnitude above
// 2147483647 saturates to it before the sign is applied. Without a digit the
// value is 0 and end is 0, the start of the text.
constexpr LocationNumber read_location_number(std::string_view text) {
    using detail::digit_value;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Most numbers start right away with a digit other than the 0 of a prefix.
    if (n > 0 && text[0] != '0' && digit_value(text[0]) >= 0) {
        std::uint64_t magnitude = 0;
        for (int d; i < n && (d = digit_value(text[i])) >= 0; ++i)
            magnitude = magnitude >> 32 ? magnitude : (magnitude << 4) | static_cast<std::uint64_t>(d);
        return {static_cast<std::int32_t>(magnitude > 2147483647u ? 2147483647u : magnitude), i};
    }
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
    for (int d; i < n && (d = digit_value(text[i])) >= 0; ++i) {
        // Past 32 bits the value stops growing, however many digits follow.
        magnitude = magnitude >> 32 ? magnitude : (magnitude << 4) | static_cast<std::uint64_t>(d);
    }
    if (i == digits_start) return {0, 0};
    const auto value = static_cast<std::int32_t>(magnitude > 2147483647u ? 2147483647u : magnitude);
    return {negative ? -value : value, i};
}

// The part of a location that the tables print: its low 16 bits, unsigned.
constexpr std::uint16_t low_16_bits(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

}  // namespace listing
