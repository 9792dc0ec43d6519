#include <array>

#include "byte_classes.h"
#include "separator_set.h"

namespace listing {
namespace {

// The separator classes of each byte value, one bit per class.
constexpr std::array<std::uint8_t, 256> separator_table = [] {
    std::array<std::uint8_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        std::uint8_t m = 0;
        if (c == '\n') m |= 1u << line_end_class;
        if (name_separators.contains(c)) m |= 1u << name_end_class;
        if (description_separators.contains(c)) m |= 1u << description_end_class;
        table[static_cast<std::size_t>(b)] = m;
    }
    return table;
}();

}  // namespace

void classify_bytes_portable(const char* data, std::size_t words, ByteClassIndex index) {
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t word[byte_class_count] = {};
        for (unsigned i = 0; i < 64; ++i) {
            const char* at = data + 64 * w + i;
            const unsigned m = separator_table[static_cast<unsigned char>(*at)];
            for (unsigned c = 0; c < first_phrase_class; ++c)
                word[c] |= static_cast<std::uint64_t>((m >> c) & 1u) << i;
            for (unsigned c = first_phrase_class; c < byte_class_count; ++c) {
                const std::string_view pair = phrase_class_start(c);
                if (at[0] == pair[0] && at[1] == pair[1]) word[c] |= std::uint64_t{1} << i;
            }
        }
        for (unsigned c = 0; c < byte_class_count; ++c) index.words[c * index.stride + w] = word[c];
    }
}

}  // namespace listing
