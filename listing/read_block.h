// Reading one block of the listing into the line reader's buffer.
#pragma once

#include <cstddef>

#include "byte_classes.h"
#include "byte_stream.h"
#include "position.h"

namespace listing {

struct BlockRead {
    std::size_t count = 0;        // bytes taken: those read, up to a Ctrl-Z
    bool last = false;            // nothing is to be read after these
    int error = 0;                // errno of a failed read; then nothing was taken
    std::size_t nul = no_position;  // offset in the buffer of the first NUL taken
};

// Where the index of the bytes read goes: kernel makes its words from
// first_word on, the word that holds buffer[at - 1] or that of at.
struct BlockIndex {
    ByteClassKernel kernel;
    const ByteClassIndex* index;
    std::size_t first_word;
};

// Reads at most room bytes (room > 0) from source to buffer + at, takes
// those that belong to the text stream, and indexes them. The bytes after
// them, up to read_margin past the end of their last index word, are set to
// a byte of no class: the buffer must have room for them.
BlockRead read_block(InputSource source, char* buffer, std::size_t at, std::size_t room, const BlockIndex& index);

}  // namespace listing
