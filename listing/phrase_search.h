// Phrase search a byte at a time: in texts that carry no index (Segment
// lines), and the reference that the indexed search is tested against.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "position.h"

namespace listing {

// Position of the first occurrence of a non-empty phrase in text, compared
// byte for byte and not bound to word boundaries, or no_position.
inline std::size_t find_phrase_bytewise(std::string_view text, std::string_view phrase) {
    if (phrase.size() > text.size()) return no_position;
    const char* const first = text.data();
    const char* const last_start = first + (text.size() - phrase.size());
    const char* p = first;
    while (p <= last_start) {
        const void* hit = std::memchr(p, phrase[0], static_cast<std::size_t>(last_start - p) + 1);
        if (hit == nullptr) return no_position;
        p = static_cast<const char*>(hit);
        if (std::memcmp(p + 1, phrase.data() + 1, phrase.size() - 1) == 0) return static_cast<std::size_t>(p - first);
        ++p;
    }
    return no_position;
}

}  // namespace listing
