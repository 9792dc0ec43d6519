// The index kernel a byte at a time, for any processor: the kernel of
// processors without a vector one, and the reference that the vector
// kernels are tested against.
#pragma once

#include <utility>

#include "read/byte_index.h"

namespace listing {

template <PhraseSet phrases>
bool index_block_portable(const char* buffer, std::size_t first_word, std::size_t end_word,
                          const ByteClassIndex& index) {
    bool found_terminator = false;
    for (std::size_t w = first_word; w < end_word; ++w) {
        IndexWord word[byte_class_count] = {};
        for (unsigned i = 0; i < word_bits; ++i) {
            const char* at = buffer + word_bits * w + i;
            found_terminator |= at[0] == terminators[0] || at[0] == terminators[1];
            // By constant classes and phrases, so that no set and no phrase is
            // needed at run time (mingw's linker warns of the tables that
            // link-time optimization then drops).
            [&]<std::size_t... c>(std::index_sequence<c...>) {
                ((word[c] |= IndexWord{class_separators[c]->contains(at[0])} << i), ...);
            }(std::make_index_sequence<first_phrase_class>{});
            [&]<unsigned... k>(std::integer_sequence<unsigned, k...>) {
                ((word[first_phrase_class + k] |=
                  IndexWord{phrases.contains(static_cast<phrase>(k)) && at[0] == phrase_table[k][0] &&
                            at[over_read::kernel_pair] == phrase_table[k][1]}
                  << i),
                 ...);
            }(std::make_integer_sequence<unsigned, phrase_count>{});
        }
        for (unsigned c = 0; c < byte_class_count; ++c)
            if (has_class(phrases, c)) index.bits[c][w] = word[c];
    }
    return found_terminator;
}

}  // namespace listing
