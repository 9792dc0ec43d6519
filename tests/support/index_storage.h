// An index of its own for the kernel tests, and the bits it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "read/line_reader.h"

namespace testing_support {

// Room for every class, words words long, and a word past the last, which
// the scans read as they read the reader's.
struct IndexStorage {
    explicit IndexStorage(std::size_t words) : storage(listing::byte_class_count, std::vector<std::uint64_t>(words + 1)) {
        for (unsigned c = 0; c < listing::byte_class_count; ++c) index.bits[c] = storage[c].data();
    }
    std::uint64_t bits(unsigned c, std::size_t w) const { return storage[c][w]; }
    bool marked(unsigned c, std::size_t byte) const { return (bits(c, byte / 64) >> (byte % 64)) & 1; }

    std::vector<std::vector<std::uint64_t>> storage;
    listing::ByteClassIndex index;
};

}  // namespace testing_support
