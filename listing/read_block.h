// Reading one block of the listing into the line reader's buffer.
#pragma once

#include <cstddef>

#include "byte_stream.h"
#include "position.h"

namespace listing {

struct BlockRead {
    std::size_t count = 0;        // bytes taken: those read, up to a Ctrl-Z
    bool last = false;            // nothing is to be read after these
    int error = 0;                // errno of a failed read; then nothing was taken
    std::size_t nul = no_position;  // offset in the buffer of the first NUL taken
};

// Reads at most room bytes (room > 0) from source to buffer + at, and takes
// those that belong to the text stream. The bytes behind them, up to
// read_margin past the end of their last index word, are set to zero: the
// buffer must have room for them.
BlockRead read_block(InputSource source, char* buffer, std::size_t at, std::size_t room);

}  // namespace listing
