// Phrase search, and the phrases that introduce a location.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "line.h"

namespace listing {

inline constexpr std::string_view procedure_phrase = "procedure at ";
inline constexpr std::string_view class_phrase = "class at ";
inline constexpr std::string_view variable_phrase = "variable at ";
inline constexpr std::string_view global_entry_phrase = "global entry";

inline constexpr std::size_t no_phrase = std::string_view::npos;

// Position of the first occurrence of a non-empty phrase in text, compared
// byte for byte and not bound to word boundaries, or no_phrase.
inline std::size_t find_phrase(std::string_view text, std::string_view phrase) {
    if (phrase.size() > text.size()) return no_phrase;
    const char* const first = text.data();
    const char* const last_start = first + (text.size() - phrase.size());
    const char* p = first;
    while (p <= last_start) {
        const void* hit = std::memchr(p, phrase[0], static_cast<std::size_t>(last_start - p) + 1);
        if (hit == nullptr) return no_phrase;
        p = static_cast<const char*>(hit);
        if (std::memcmp(p + 1, phrase.data() + 1, phrase.size() - 1) == 0)
            return static_cast<std::size_t>(p - first);
        ++p;
    }
    return no_phrase;
}

// The index class that marks where phrase may start, or byte_class_count
// if the index has none for it.
constexpr unsigned phrase_class_of(std::string_view phrase) {
    for (unsigned i = 0; i < std::size(phrase_class_starts); ++i)
        if (phrase.size() >= 2 && phrase.substr(0, 2) == phrase_class_starts[i]) return first_phrase_class + i;
    return byte_class_count;
}

// The same search in text, a part of line, by the line's index: only the
// places where the phrase's first two bytes stand are compared.
inline std::size_t find_phrase(const Line& line, std::string_view text, std::string_view phrase) {
    if (phrase.size() > text.size()) return no_phrase;
    const unsigned c = phrase_class_of(phrase);
    if (c == byte_class_count) return find_phrase(text, phrase);
    const std::string_view whole = line.text();
    const auto from = static_cast<std::size_t>(text.data() - whole.data());
    const std::size_t last_start = from + (text.size() - phrase.size());
    for (std::size_t at = from;; ++at) {
        at = line.find_class(static_cast<byte_class>(c), at);
        if (at > last_start) return no_phrase;
        if (std::memcmp(whole.data() + at + 2, phrase.data() + 2, phrase.size() - 2) == 0) return at - from;
    }
}

}  // namespace listing
