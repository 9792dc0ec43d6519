// The compare of a text with the bytes at a place, for texts whose length
// is known where it is inlined: the line kinds' openings and the phrases.
#pragma once

#include <cstring>
#include <string_view>

namespace listing {

// Whether the text.size() bytes at place are text's. memcmp's result is
// tested only for 0, so that the compiler makes it a compare or two of
// whole words.
inline bool text_stands_at(const char* place, std::string_view text) {
    return std::memcmp(place, text.data(), text.size()) == 0;
}

}  // namespace listing
