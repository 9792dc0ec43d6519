// The listing's own texts, its grammar, which the stages compare with (read/
// for its index, fields/ for its lines, program/ for its comments): the
// openings of its kinds of line, the phrases of a description, and the sets
// of bytes that separate its fields. Each stands once, here, below every
// stage; it knows nothing of any system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace listing {

// Positions in a text are offsets from its start; this one value stands for
// "no such position" wherever a search can fail.
inline constexpr std::size_t no_position = static_cast<std::size_t>(-1);

// A set of separator bytes: the characters it was made of, for the vector
// kernels, and a 256-bit bit set of them, so that membership is a shift and
// a mask. All the listing's separators are below 64: for the sets below the
// test folds to one compare, one shift and a mask.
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

// "Segment " (one space) opens a Segment line and "protocol:" a protocol
// line.
inline constexpr std::string_view segment_opening = "Segment ";
inline constexpr std::string_view protocol_opening = "protocol:";

// A line of the listing ends at an LF. A NUL ends a line's text, and a
// Ctrl-Z the listing (the DOS text stream's rules, read/line_reader.h).
inline constexpr SeparatorSet line_feed{"\n"};
inline constexpr char ctrl_z = '\x1A';
inline constexpr char terminators[] = {'\0', ctrl_z};
// The fields of a Segment line end at any of these.
inline constexpr SeparatorSet segment_separators{" \t,:\n\r"};
// The symbol name of a symbol line ends at any of these.
inline constexpr SeparatorSet name_separators{" \t:\n\r"};
// The description field of a symbol line ends at any of these.
inline constexpr SeparatorSet description_separators{"\t\n\r"};
// The text of a comment line ends at any of these.
inline constexpr SeparatorSet comment_end{"\n\r"};

// The phrases that the filters look for in a description, in one table, of
// which the index's phrase classes and the kernels' compares are made:
// adding a phrase is one row here (its name and its text) and the rule
// that uses it. Compared exactly and case-sensitively, trailing spaces
// included.
enum phrase : unsigned {
    procedure_at,
    class_at,
    variable_at,
    global_entry,
    phrase_count,
};
inline constexpr std::string_view phrase_table[] = {
    "procedure at ",
    "class at ",
    "variable at ",
    "global entry",
};
constexpr std::string_view text_of(phrase p) { return phrase_table[p]; }

namespace detail {
// The index marks where a phrase may start by its first two bytes, so each
// phrase needs two, and no two phrases may share them.
constexpr bool phrases_have_own_first_pairs() {
    for (std::size_t i = 0; i < std::size(phrase_table); ++i) {
        if (phrase_table[i].size() < 2) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (phrase_table[i].substr(0, 2) == phrase_table[j].substr(0, 2)) return false;
    }
    return true;
}
}  // namespace detail
static_assert(std::size(phrase_table) == phrase_count, "a row of the phrase table without its name, or the reverse");
static_assert(detail::phrases_have_own_first_pairs(), "every phrase needs two bytes of its own to start with");

// The phrases that a rule looks for, and so that the reader's index marks
// for it: a bit for each phrase.
struct PhraseSet {
    unsigned bits = 0;

    constexpr PhraseSet(std::initializer_list<phrase> phrases) {
        for (phrase p : phrases) bits |= 1u << p;
    }
    constexpr bool contains(phrase p) const { return (bits >> p) & 1u; }
    constexpr unsigned size() const {
        unsigned n = 0;
        for (unsigned p = 0; p < phrase_count; ++p) n += (bits >> p) & 1u;
        return n;
    }
};

inline constexpr PhraseSet all_phrases{procedure_at, class_at, variable_at, global_entry};

}  // namespace listing
