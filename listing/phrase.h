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

// A phrase with the index class that marks the places where it may start.
struct IndexedPhrase {
    std::string_view text;
    byte_class start_class;
};

inline constexpr IndexedPhrase procedure_at{procedure_phrase, procedure_class};
inline constexpr IndexedPhrase class_at{class_phrase, class_class};
inline constexpr IndexedPhrase variable_at{variable_phrase, variable_class};
inline constexpr IndexedPhrase global_entry{global_entry_phrase, global_class};

constexpr bool marked_by_its_class(const IndexedPhrase& p) {
    return p.text.substr(0, 2) == phrase_class_start(p.start_class);
}
static_assert(marked_by_its_class(procedure_at) && marked_by_its_class(class_at) &&
              marked_by_its_class(variable_at) && marked_by_its_class(global_entry));

// The same search in text, a part of line, by the line's index: only the
// places where the phrase's first two bytes stand are compared. Inlined, so
// that the comparison is one of known length.
[[gnu::always_inline]] inline std::size_t find_phrase(const Line& line, std::string_view text,
                                                      const IndexedPhrase& phrase) {
    const std::size_t length = phrase.text.size();
    if (length > text.size()) return no_phrase;
    const std::string_view whole = line.text();
    const auto from = static_cast<std::size_t>(text.data() - whole.data());
    const std::size_t last_start = from + (text.size() - length);
    for (std::size_t at = from;; ++at) {
        at = line.find_class(phrase.start_class, at);
        if (at > last_start) return no_phrase;
        if (std::memcmp(whole.data() + at + 2, phrase.text.data() + 2, length - 2) == 0) return at - from;
    }
}

}  // namespace listing
