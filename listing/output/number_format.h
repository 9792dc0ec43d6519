// The numbers of the tables: a location or segment number of 16 bits in
// decimal or lower-case hexadecimal, without leading zeros.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace listing {

namespace detail {

// "00" to "99", for two decimal digits at a time, the first one lowest.
inline constexpr auto digit_pairs = [] {
    std::array<std::uint16_t, 100> table{};
    for (unsigned v = 0; v < 100; ++v) table[v] = static_cast<std::uint16_t>(('0' + v / 10) | ('0' + v % 10) << 8);
    return table;
}();

// Stores the low n bytes of bytes at p, the lowest first.
template <std::size_t n>
inline void store_low_first(char* p, std::uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &bytes, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(bytes >> (8 * i));
    }
}

// Stores at p the count digits of digits, the first one lowest, without
// their leading zeros: the digits equal to '0' before the first that
// differs, the last one staying, so that 0 is "0". Stores room bytes in one
// piece, of which those that count are kept; returns the end.
template <std::size_t count, std::size_t room>
inline char* store_without_leading_zeros(char* p, std::uint64_t digits) {
    constexpr std::uint64_t zero_digits = 0x3030303030303030u >> (8 * (8 - count));
    std::size_t zeros = static_cast<std::size_t>(std::countr_zero(digits ^ zero_digits)) / 8;
    if (zeros > count - 1) zeros = count - 1;
    store_low_first<room>(p, digits >> (8 * zeros));
    return p + count - zeros;
}

}  // namespace detail

// The bytes that write_decimal stores at p: the digits are made by SWAR,
// in one register, the first one lowest, and stored in one 8-byte piece (no
// branch on the length, no store read back).
inline constexpr std::size_t decimal_room = 8;

// Writes value at p in decimal, without leading zeros, and returns the end;
// p must have room for decimal_room bytes.
inline char* write_decimal(char* p, std::uint16_t value) {
    const unsigned v = value;
    const unsigned rest = v % 10000;
    const std::uint64_t digits = (static_cast<std::uint64_t>('0' + v / 10000)) |
                                 std::uint64_t{detail::digit_pairs[rest / 100]} << 8 |
                                 std::uint64_t{detail::digit_pairs[rest % 100]} << 24;
    return detail::store_without_leading_zeros<5, decimal_room>(p, digits);
}

namespace detail {

// The two lower-case hexadecimal digits of each byte value, the first one
// lowest.
inline constexpr auto hex_pairs = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<std::uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = static_cast<std::uint16_t>(static_cast<unsigned char>(hex[b >> 4]) |
                                              static_cast<unsigned char>(hex[b & 15]) << 8);
    return table;
}();

}  // namespace detail

// The bytes that write_hex stores at p: its four digits, in one piece.
inline constexpr std::size_t hex_room = 4;

// Writes value at p in lower-case hexadecimal, without prefix or leading
// zeros, and returns the end; p must have room for hex_room bytes.
inline char* write_hex(char* p, std::uint16_t value) {
    const std::uint32_t v = value;
    const std::uint32_t digits =
        detail::hex_pairs[v >> 8] | static_cast<std::uint32_t>(detail::hex_pairs[v & 0xFF]) << 16;
    return detail::store_without_leading_zeros<4, hex_room>(p, digits);
}

// A number written out once in decimal, for the many records that hold it.
class DecimalText {
public:
    constexpr DecimalText() = default;
    explicit DecimalText(std::uint16_t value) {
        char digits[decimal_room];
        size_ = static_cast<std::size_t>(write_decimal(digits, value) - digits);
        std::memcpy(&digits_, digits, sizeof digits_);
    }

    // Stores all decimal_room bytes at p, of which the number's count;
    // returns its end.
    char* store(char* p) const {
        std::memcpy(p, &digits_, sizeof digits_);
        return p + size_;
    }

private:
    std::uint64_t digits_ = '0';
    std::size_t size_ = 1;
    static_assert(sizeof(std::uint64_t) == decimal_room);
};

}  // namespace listing
