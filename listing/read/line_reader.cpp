// The read stage: blocks read into the buffer and indexed, the DOS text
// stream's rules applied to them, whole lines handed out, and the buffer
// compacted and grown.
#include "read/line_reader.h"

#include <cstdlib>
#include <cstring>

namespace listing {

namespace {

// After the bytes of a block, up to the end of their last index word and
// the over-read margin after it, stand sentinel bytes of no class: the
// kernel indexes whole words, and none of these bytes may count as a
// line's. Nor may they be a stop: with a NUL, every block that ends inside
// a word would seem to hold one.
constexpr char sentinel = '\x01';
static_assert(sentinel != terminators[0] && sentinel != terminators[1]);

void fill_behind(char* buffer, std::size_t end) {
    const std::size_t word_end = words_for(end) * word_bits;
    std::memset(buffer + end, sentinel, word_end + read_margin - end);
}

struct BlockRead {
    std::size_t count = 0;          // bytes taken: those read, up to a Ctrl-Z
    bool last = false;              // nothing is to be read after these
    int error = 0;                  // the code of a failed read; then nothing was taken
    std::size_t nul = no_position;  // offset in the buffer of the first NUL taken
};

// Where the index of the bytes read goes: kernel makes its words from
// first_word on, the word that holds buffer[at - 1] or that of at.
struct BlockIndex {
    IndexKernel kernel;
    const ByteClassIndex* index;
    std::size_t first_word;
};

// Reads at most room bytes (room > 0) from source to buffer + at, takes
// those that belong to the text stream, and indexes them, with the
// sentinels behind them: the buffer must have room for those.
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
    // A Ctrl-Z ends the stream: the bytes from it on are not taken.
    if (const std::size_t taken = before_ctrl_z(buffer + at, r.count); taken < r.count) {
        b.count = taken;
        b.last = true;
        fill_behind(buffer, at + b.count);
        index.kernel(buffer, index.first_word, words_for(at + b.count), *index.index);
    }
    b.nul = find_nul(buffer, at, at + b.count);
    return b;
}

}  // namespace

LineReader::LineReader(InputSource source, std::size_t block_size, const IndexClasses& classes,
                       reader_blocks blocks)
    : source_(source), block_size_(block_size == 0 ? 1 : block_size), kernel_(classes.kernel),
      memory_(blocks, classes.phrases) {}

// No LF stands in what has been read: read on until one comes, or the end.
bool LineReader::read_until_a_line(Line& line) {
    for (;;) {
        if (no_more_reads_) {
            // The unfinished line of a failed read is not known to be whole.
            if (begin_ == end_ || state_ != input_state::reading) break;
            hand_out(line, end_, false);
            return true;
        }
        fill();
        if (!start_read_) read_encoding();
        if (hand_out_read_line(line)) return true;
    }
    if (state_ == input_state::reading) state_ = input_state::ended;
    return false;
}

// Applies the rule of the input's start once its first bytes tell which
// applies. Until then no line can be handed out: no part of a mark is an LF.
void LineReader::read_encoding() {
    encoding_ = encoding_of_input({memory_.buffer(), end_}, no_more_reads_);
    if (encoding_ == input_encoding::undecided) return;
    if (encoding_ == input_encoding::utf8_mark) begin_ = utf8_mark.size();
    if (is_refused(encoding_)) {
        state_ = input_state::wide_text;
        no_more_reads_ = true;
        begin_ = end_;
        scan_from(end_);
    }
    start_read_ = true;
}

// Reads the next block after the unfinished line, and indexes it. Every LF
// before the old end has been handed out, so the scan goes on from there.
void LineReader::fill() {
    compact();
    const std::size_t scanned = end_;
    read_more();
    scan_from(scanned);
}

void LineReader::read_more() {
    if (end_ == memory_.size() && !grow()) {
        state_ = input_state::out_of_memory;
        no_more_reads_ = true;
        return;
    }
    const std::size_t room = memory_.size() - end_;
    // The word of the last byte before the new ones is computed again: its last
    // phrase bit looks at the first new byte.
    const BlockRead b = read_block(source_, memory_.buffer(), end_, room < block_size_ ? room : block_size_,
                                   {kernel_, &memory_.index(), end_ == 0 ? 0 : word_of(end_ - 1)});
    if (b.last) no_more_reads_ = true;
    if (b.error != 0) {
        state_ = input_state::read_failed;
        error_ = b.error;
        return;
    }
    if (b.count == 0) return;
    if (nul_ == no_position) nul_ = b.nul;
    end_ += b.count;
    // The scans read one word past the last that the kernel wrote, which may
    // be one that nothing has written since the index grew (padded_memory.h).
    const std::size_t behind = words_for(end_);
    for (IndexWord* bits : memory_.index().bits)
        if (bits != nullptr) bits[behind] = 0;
}

// Makes the scan for LFs go on from position p: the bits of p's word below
// p are dropped.
void LineReader::scan_from(std::size_t p) {
    lf_words_ = words_for(end_);
    lf_word_ = word_of(p);
    lf_bits_ = p < end_ ? memory_.index().bits[line_end_class][lf_word_] & (~IndexWord{0} << (p % word_bits)) : 0;
}

// Moves the unfinished line to the front, by whole index words so that its
// index moves with it.
void LineReader::compact() {
    const std::size_t first_word = word_of(begin_);
    if (first_word == 0) return;
    const std::size_t base = first_word * word_bits;
    std::memmove(memory_.buffer(), memory_.buffer() + base, end_ - base);
    const std::size_t words = words_for(end_) - first_word;
    for (IndexWord* bits : memory_.index().bits)
        if (bits != nullptr) std::memmove(bits, bits + first_word, words * word_bytes);
    begin_ -= base;
    end_ -= base;
    if (nul_ != no_position) nul_ -= base;
    // Every LF before the end has been handed out: the scan stands at the end.
    scan_from(end_);
}

// Makes room for a line that fills the whole buffer: the first buffer holds
// a block, and each after it half as much again as the one before, so that
// a long line is copied a bounded number of times in all. False if that
// cannot be had. The size is a whole number of index words, the one place
// it is set: read_block fills the rest of the last word, and compaction
// moves whole words (the reader's tests fail when it is not).
bool LineReader::grow() {
    const std::size_t size = memory_.size();
    // Growth by half again, the index beside the buffer and the margins
    // must not overflow a size_t: far below that, no memory can be had.
    if (size > static_cast<std::size_t>(-1) / 8) return false;
    const std::size_t wanted = words_for(size == 0 ? first_buffer_size(block_size_) : size + size / 2 + word_bits);
    return memory_.resize(wanted, words_for(end_));
}

}  // namespace listing
