#include "read_block.h"

#include <cstring>

#include "byte_classes.h"
#include "padded_text.h"
#include "text_stream.h"

namespace listing {

namespace {

// Sets the rest of the last index word from end, and the margin after it
// that padded texts may read, to a byte of no class: the kernel indexes
// whole words, and none of these bytes may count as a line's. Nor may it be
// a stop: with a NUL, every block that ends inside a word would seem to
// hold one.
constexpr char filler = '\x01';
static_assert(filler != stream_stops[0] && filler != stream_stops[1]);

void fill_behind(char* buffer, std::size_t end) {
    const std::size_t word_end = words_for(end) * word_bits;
    std::memset(buffer + end, filler, word_end + read_margin - end);
}

}  // namespace

BlockRead read_block(InputSource source, char* buffer, std::size_t at, std::size_t room, const BlockIndex& index) {
    BlockRead b;
    const ReadResult r = source.read(source.context, buffer + at, room);
    if (r.error != 0 || r.count == 0) {
        // A failed read's bytes are dropped with it.
        b.error = r.error;
        b.last = true;
        return b;
    }
    b.count = r.count;
    fill_behind(buffer, at + b.count);
    // Most blocks hold no NUL and no Ctrl-Z, as the kernel tells.
    if (!index.kernel(buffer, index.first_word, words_for(at + b.count), *index.index)) return b;
    const StreamBytes taken = stream_bytes(buffer + at, r.count);
    if (taken.ended) {
        b.count = taken.count;
        b.last = true;
        fill_behind(buffer, at + b.count);
        index.kernel(buffer, index.first_word, words_for(at + b.count), *index.index);
    }
    b.nul = find_nul(buffer, at, at + b.count);
    return b;
}

}  // namespace listing
