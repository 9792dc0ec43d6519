// Location numbers: base-16 text read as a saturated signed 32-bit value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listing {

struct LocationNumber {
    std::int32_t value;
    std::size_t end;  // offset of the first character not taken, in the text read
};

// Reads, within text and nothing beyond it: white space, an optional sign,
// an optional "0x" or "0X", then hexadecimal digits. A magnitude above
// 2147483647 saturates to it before the sign is applied. Without a digit the
// value is 0 and end is 0, the start of the text.
LocationNumber read_location_number(std::string_view text);

// The part of a location that the tables print: its low 16 bits, unsigned.
constexpr std::uint16_t low_16_bits(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

}  // namespace listing
