// Phrase search, and the phrases that introduce a location.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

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

}  // namespace listing
