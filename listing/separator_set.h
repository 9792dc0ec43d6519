// Sets of separator bytes. A set keeps the characters it was made of, for
// the reader's vector kernels, and a 256-bit map of them: membership is a
// shift and a mask. All the listing's separators are below 64, so for the
// sets below the test folds to one compare, one shift and a mask.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace listing {

class SeparatorSet {
public:
    // The most characters a set holds.
    static constexpr std::size_t most = 8;

    constexpr explicit SeparatorSet(std::string_view chars) {
        for (char c : chars) add(c);
    }

    // The same set without c.
    constexpr SeparatorSet without(char c) const {
        SeparatorSet rest{""};
        for (char x : chars())
            if (x != c) rest.add(x);
        return rest;
    }

    constexpr bool contains(char c) const {
        const unsigned b = static_cast<unsigned char>(c);
        if (b < 64) return (map_[0] >> b) & 1u;
        return has_high_ && ((map_[b >> 6] >> (b & 63)) & 1u);
    }

    constexpr std::string_view chars() const { return {chars_, size_}; }

private:
    constexpr void add(char c) {
        chars_[size_++] = c;  // past most: no constant, so no build
        const unsigned b = static_cast<unsigned char>(c);
        map_[b >> 6] |= std::uint64_t{1} << (b & 63);
        if (b >= 64) has_high_ = true;
    }

    char chars_[most]{};
    std::size_t size_ = 0;
    std::uint64_t map_[4]{};
    bool has_high_ = false;
};

// A line of the listing ends at an LF.
inline constexpr SeparatorSet line_feed{"\n"};
// The symbol name of a symbol line ends at any of these.
inline constexpr SeparatorSet name_separators{" \t:\n\r"};
// The description field of a symbol line ends at any of these.
inline constexpr SeparatorSet description_separators{"\t\n\r"};
// The text of a comment line ends at any of these.
inline constexpr SeparatorSet comment_end{"\n\r"};

}  // namespace listing
