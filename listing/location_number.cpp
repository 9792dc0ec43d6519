#include "location_number.h"

#include <array>

namespace listing {
namespace {

// Digit value of each byte in base 16, or -1 for a byte that is no digit.
constexpr std::array<signed char, 256> hex_digit_values = [] {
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

constexpr std::uint32_t max_magnitude = 2147483647u;

}  // namespace

LocationNumber read_location_number(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && is_white_space(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The prefix is passed over whatever follows it, so "0xg" holds no digit.
    if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;

    const std::size_t digits_start = i;
    std::uint32_t magnitude = 0;
    for (int d; i < n && (d = digit_value(text[i])) >= 0; ++i) {
        // Once past the limit the value stays there, however many digits follow.
        magnitude = magnitude > (max_magnitude >> 4) ? max_magnitude + 1
                                                     : (magnitude << 4) | static_cast<std::uint32_t>(d);
    }
    if (i == digits_start) return {0, 0};
    if (magnitude > max_magnitude) magnitude = max_magnitude;
    const auto value = static_cast<std::int32_t>(magnitude);
    return {negative ? -value : value, i};
}

}  // namespace listing
