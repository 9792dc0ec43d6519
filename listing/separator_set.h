// A set of separator bytes as a 256-entry table: membership is one load.
#pragma once

#include <string_view>

namespace listing {

class SeparatorSet {
public:
    constexpr explicit SeparatorSet(std::string_view chars) {
        for (char c : chars) member_[static_cast<unsigned char>(c)] = true;
    }

    constexpr bool contains(char c) const { return member_[static_cast<unsigned char>(c)]; }

private:
    bool member_[256]{};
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
