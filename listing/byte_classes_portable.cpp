/*
 * Builds the byte class index one byte at a time, a range of whole words per call; bit i of word w
 * stands for byte word_bits * w + i.
 */
#include <utility>

#include "byte_classes.h"
#include "kernel_table.h"

namespace listing {

bool classify_bytes_portable(const char* buffer, std::size_t first_word, std::size_t end_word,
                             const ByteClassIndex& index, PhraseSet phrases) {
    bool stops = false;
    for (std::size_t w = first_word; w < end_word; ++w) {
        IndexWord word[byte_class_count] = {};
        for (unsigned i = 0; i < word_bits; ++i) {
            const char* at = buffer + word_bits * w + i;
            // A stop byte is only noted and the scan goes on, so the index is filled for the whole
            // range either way.
            for (char stop : stream_stops) stops |= at[0] == stop;
            // By constant classes, so that no set is needed at run time (mingw's
            // linker warns of the sets that link-time optimization then drops).
            [&]<std::size_t... c>(std::index_sequence<c...>) {
                ((word[c] |= IndexWord{class_separators[c]->contains(at[0])} << i), ...);
            }(std::make_index_sequence<first_phrase_class>{});
            for (unsigned k = 0; k < phrase_count; ++k) {
                const std::string_view text = phrase_table[k];
                // For the last i the second byte lies past this word, so the buffer must be
                // readable beyond end_word.
                if (phrases.contains(static_cast<phrase>(k)) && at[0] == text[0] &&
                    at[reach::kernel_pair] == text[1])
                    word[first_phrase_class + k] |= IndexWord{1} << i;
            }
        }
        // A class that is not indexed may have a null array, so its word is dropped.
        for (unsigned c = 0; c < byte_class_count; ++c)
            if (is_indexed(static_cast<byte_class>(c), phrases)) index.bits[c][w] = word[c];
    }
    return stops;
}

namespace {

// A kernel takes no phrase set when called, so run carries the set's bits in its template
// argument.
struct Kernels {
    template <unsigned Phrases>
    static bool run(const char* buffer, std::size_t first_word, std::size_t end_word, const ByteClassIndex& index) {
        return classify_bytes_portable(buffer, first_word, end_word, index, PhraseSet::from_bits(Phrases));
    }
};

}  // namespace

ByteClassKernel portable_byte_class_kernel(PhraseSet phrases) { return kernel_for_phrases<Kernels>(phrases); }

}  // namespace listing
