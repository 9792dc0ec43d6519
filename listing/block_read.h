// Reading one block into the line reader's buffer and indexing it: the step
// that the reader does itself, or hands to a helper thread to do ahead.
#pragma once

#include <cstddef>

#include "byte_classes.h"
#include "byte_stream.h"

namespace listing {

inline constexpr std::size_t no_offset = static_cast<std::size_t>(-1);

// Read at most room bytes to buffer + at, then make the index words from
// first_word to the end of the new bytes. Nothing else of the buffer or
// index is touched, so the bytes before at and the words before first_word
// may be read meanwhile by someone else.
struct BlockJob {
    InputSource source;
    char* buffer;
    ByteClassIndex index;
    std::size_t at;
    std::size_t room;  // at least 1
    std::size_t first_word;
};

struct BlockRead {
    int error = 0;           // errno of a failed read; then nothing was taken
    std::size_t count = 0;   // bytes taken: those read, up to a Ctrl-Z
    bool last = false;       // nothing is to be read after these
    std::size_t nul = no_offset;  // offset in the buffer of the first NUL taken
};

// Bytes behind the new ones, to the end of their last index word and one
// more, are set to zero, of no class; the buffer must have room for them.
BlockRead read_block(const BlockJob& job);

}  // namespace listing
