#include "read_block.h"

#include <cstring>

#include "byte_classes.h"
#include "padded_text.h"
#include "text_stream.h"

namespace listing {

BlockRead read_block(InputSource source, char* buffer, std::size_t at, std::size_t room) {
    BlockRead b;
    const ReadResult r = source.read(source.context, buffer + at, room);
    if (r.error != 0 || r.count == 0) {
        // A failed read's bytes are dropped with it.
        b.error = r.error;
        b.last = true;
        return b;
    }
    const StreamBytes taken = stream_bytes(buffer + at, r.count);
    b.count = taken.count;
    b.last = taken.ended;
    const std::size_t end = at + b.count;
    b.nul = find_nul(buffer, at, end);
    // The rest of the last index word is zero, of no byte class, and so is
    // the margin behind it, which padded texts may read.
    const std::size_t word_end = words_for(end) * word_bits;
    std::memset(buffer + end, 0, word_end + read_margin - end);
    return b;
}

}  // namespace listing
