// The phrases that the filters look for in a symbol line's description, in
// one table. The byte classes of the reader's index, and the compares of
// its kernels, are built from this table: adding a phrase is one row here
// (its name in the enum, its text in the table) and the rule that uses it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

namespace listing {

enum phrase : unsigned {
    procedure_at,
    class_at,
    variable_at,
    global_entry,
    phrase_count,
};

// Compared exactly and case-sensitively, trailing spaces included.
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
static_assert(detail::phrases_have_own_first_pairs(),
              "every phrase needs two bytes of its own to start with");

// The phrases a filter looks for; the reader indexes only these.
class PhraseSet {
public:
    constexpr PhraseSet(std::initializer_list<phrase> phrases) {
        for (phrase p : phrases) bits_ |= 1u << p;
    }
    // Bit p stands for phrase p; there are 1 << phrase_count sets.
    static constexpr PhraseSet from_bits(unsigned bits) {
        PhraseSet set{};
        set.bits_ = bits & ((1u << phrase_count) - 1);
        return set;
    }
    static constexpr PhraseSet all() { return from_bits(~0u); }

    constexpr bool contains(phrase p) const { return (bits_ >> p) & 1u; }
    constexpr unsigned bits() const { return bits_; }

private:
    unsigned bits_ = 0;
};

}  // namespace listing
