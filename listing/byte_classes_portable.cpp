#include "byte_classes.h"

namespace listing {

void classify_bytes_portable(const char* buffer, std::size_t first_word, std::size_t end_word,
                             const ByteClassIndex& index, PhraseSet phrases) {
    for (std::size_t w = first_word; w < end_word; ++w) {
        std::uint64_t word[byte_class_count] = {};
        for (unsigned i = 0; i < 64; ++i) {
            const char* at = buffer + 64 * w + i;
            for (unsigned c = 0; c < first_phrase_class; ++c)
                if (class_separators[c]->contains(at[0])) word[c] |= std::uint64_t{1} << i;
            for (unsigned k = 0; k < phrase_count; ++k) {
                const std::string_view text = phrase_table[k];
                if (phrases.contains(static_cast<phrase>(k)) && at[0] == text[0] && at[1] == text[1])
                    word[first_phrase_class + k] |= std::uint64_t{1} << i;
            }
        }
        for (unsigned c = 0; c < byte_class_count; ++c)
            if (index.bits[c] != nullptr) index.bits[c][w] = word[c];
    }
}

}  // namespace listing
