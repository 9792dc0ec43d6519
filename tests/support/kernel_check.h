// The check of a byte class kernel: on every byte value at many positions,
// and on text dense in separators and phrase pairs, it marks exactly what
// the portable kernel marks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "byte_classes.h"

namespace testing_support {

// An index of its own for a given number of words.
struct IndexStorage {
    explicit IndexStorage(std::size_t words) : stride(words + 1), storage(listing::byte_class_count * stride) {}
    listing::ByteClassIndex index() { return {storage.data(), stride}; }
    std::uint64_t bits(unsigned c, std::size_t w) { return storage[c * stride + w]; }

    std::size_t stride;
    std::vector<std::uint64_t> storage;
};

inline void expect_same_as_portable(void (*kernel)(const char*, std::size_t, listing::ByteClassIndex)) {
    std::string data;
    for (int i = 0; i < 64 * 16; ++i) data += static_cast<char>(i * 7 + i / 256);
    const char pieces[] = "prclvaglpcvgrla\n\r\t :x";
    for (unsigned i = 0; i < 64 * 64; ++i) data += pieces[(i * 2654435761u >> 7) % (sizeof pieces - 1)];
    const std::size_t words = data.size() / 64;
    data += 'l';  // the byte after the last word is read too
    IndexStorage fast(words), slow(words);
    kernel(data.data(), words, fast.index());
    listing::classify_bytes_portable(data.data(), words, slow.index());
    for (std::size_t w = 0; w < words; ++w)
        for (unsigned c = 0; c < listing::byte_class_count; ++c)
            ASSERT_EQ(fast.bits(c, w), slow.bits(c, w)) << "word " << w << ", class " << c;
}

}  // namespace testing_support
