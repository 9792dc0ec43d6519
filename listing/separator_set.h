// A set of separator bytes as a 256-bit map: membership is a shift and a mask.
#pragma once

#include <cstdint>
#include <string_view>

namespace listing {

class SeparatorSet {
public:
    constexpr explicit SeparatorSet(std::string_view chars) {
        for (char c : chars) {
            const auto b = static_cast<unsigned char>(c);
            bits_[b >> 6] |= std::uint64_t{1} << (b & 63);
        }
    }

    constexpr bool contains(char c) const {
        const auto b = static_cast<unsigned char>(c);
        return (bits_[b >> 6] >> (b & 63)) & 1;
    }

private:
    std::uint64_t bits_[4]{};
};

// The symbol name of a symbol line ends at any of these.
inline constexpr SeparatorSet name_separators{" \t:\n\r"};
// The description field of a symbol line ends at any of these.
inline constexpr SeparatorSet description_separators{"\t\n\r"};
// The text of a comment line ends at any of these.
inline constexpr SeparatorSet comment_end{"\n\r"};
// The fields of a Segment line, as entrylist reads them.
inline constexpr SeparatorSet segment_separators{" \t,:\n\r"};

}  // namespace listing
