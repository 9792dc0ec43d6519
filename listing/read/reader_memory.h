// The reader's memory: its buffer and the words of each class of its index,
// grown together, a whole number of index words at a time, each padded.
//
// Where memory is plenty each is a block of its own, which realloc grows
// without a copy and without touching what it adds. Where it is as tight as
// in the 64 KiB of an MS-DOS program, they are one block: the buffer, then
// each class's words. The block is the only one at the bottom of the heap
// (what a filter keeps comes from the top), so it grows in place, and no
// copy of it ever waits beside the old one: a line is held whenever the
// block for it fits beside what the filter keeps.
#pragma once

#include <cstddef>

#include "read/byte_index.h"
#include "read/padded_memory.h"

namespace listing {

enum class reader_blocks {
    separate_blocks,  // the buffer and each class's words a block of their own
    one_block,        // all in one block
};

class ReaderMemory {
public:
    // For the index of a rule's phrases: the classes that it has.
    ReaderMemory(reader_blocks blocks, PhraseSet phrases) : blocks_(blocks), phrases_(phrases) {}
    ReaderMemory(const ReaderMemory&) = delete;
    ReaderMemory& operator=(const ReaderMemory&) = delete;

    // Makes the buffer words index words long (words * word_bits bytes), and
    // each class's words as many, keeping the first kept_words of each.
    // Returns false and leaves what was kept as it was if the memory cannot
    // be had (the reader then ends the run).
    bool resize(std::size_t words, std::size_t kept_words);

    char* buffer() const { return buffer_; }
    std::size_t size() const { return size_; }
    const ByteClassIndex& index() const { return index_; }

    // The bytes of the one block for words index words and the classes of
    // phrases, its margin aside.
    static constexpr std::size_t one_block_size(std::size_t words, PhraseSet phrases) {
        return part_size(words * word_bits) + class_count(phrases) * part_size(words * word_bytes) - read_margin;
    }

private:
    // A part of the one block, and the margin after it.
    static constexpr std::size_t part_size(std::size_t bytes) { return bytes + read_margin; }

    reader_blocks blocks_;
    PhraseSet phrases_;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    ByteClassIndex index_;
    // One block of all, or the buffer's and then each class's that the
    // index has.
    PaddedBuffer parts_[1 + byte_class_count];
};

}  // namespace listing
