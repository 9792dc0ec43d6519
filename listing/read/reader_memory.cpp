#include "read/reader_memory.h"

#include <cstring>

namespace listing {

bool ReaderMemory::resize(std::size_t words, std::size_t kept_words) {
    // The buffer's bytes (words * word_bits) and, in one block, the index's
    // as many bits again must not overflow a size_t.
    if (words > static_cast<std::size_t>(-1) / (2 * word_bits)) return false;
    if (blocks_ == reader_blocks::separate_blocks) {
        if (!parts_[0].resize(words * word_bits)) return false;
        buffer_ = parts_[0].data();
        size_ = words * word_bits;
        for (unsigned c = 0; c < byte_class_count; ++c) {
            if (!has_class(phrases_, c)) continue;
            if (!parts_[1 + c].resize(words * word_bytes)) return false;
            index_.bits[c] = reinterpret_cast<IndexWord*>(parts_[1 + c].data());
        }
        return true;
    }
    const std::size_t old_words = size_ / word_bits;
    if (!parts_[0].resize(one_block_size(words, phrases_))) return false;
    char* const block = parts_[0].data();
    // Each class's words move up to their new place, the last class first,
    // so that none is overwritten before it has moved.
    for (unsigned c = byte_class_count, place = class_count(phrases_); c-- > 0;) {
        if (!has_class(phrases_, c)) continue;
        --place;
        char* const from = block + part_size(old_words * word_bits) + place * part_size(old_words * word_bytes);
        char* const to = block + part_size(words * word_bits) + place * part_size(words * word_bytes);
        if (old_words > 0) std::memmove(to, from, kept_words * word_bytes);
        index_.bits[c] = reinterpret_cast<IndexWord*>(to);
    }
    buffer_ = block;
    size_ = words * word_bits;
    return true;
}

}  // namespace listing
