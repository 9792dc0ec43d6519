#include "line_reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "padded_text.h"
#include "read_block.h"
#include "text_stream.h"

namespace listing {
namespace {

constexpr std::size_t words_for(std::size_t bytes) { return (bytes + 63) / 64; }

}  // namespace

LineReader::LineReader(InputSource source, ReaderOptions options)
    : source_(source),
      block_size_(options.block_size == 0 ? 1 : options.block_size),
      phrases_(options.phrases),
      kernel_(choose_byte_class_kernel(phrases_)) {}

LineReader::~LineReader() {
    std::free(buffer_);
    for (std::uint64_t* bits : index_.bits) std::free(bits);
}

void LineReader::deliver(Line& line, std::size_t stop, bool ended_by_lf) {
    const std::size_t start = begin_;
    begin_ = scan_ = ended_by_lf ? stop + 1 : stop;
    line.base_ = buffer_;
    line.index_ = &index_;
    line.start_ = start;
    line.stop_ = line_text_end(buffer_, start, stop, ended_by_lf, nul_);
    if (nul_ < begin_) nul_ = find_nul(buffer_, begin_, end_);
}

// No LF stands in what has been read: read on until one comes, or the end.
bool LineReader::read_chunk_slow(Line& line) {
    for (;;) {
        if (no_more_reads_) {
            // The unfinished line of a failed read is not known to be whole.
            if (begin_ == end_ || state_ != input_state::reading) break;
            deliver(line, end_, false);
            return true;
        }
        fill();
        if (deliver_if_whole(line)) return true;
    }
    if (state_ == input_state::reading) state_ = input_state::ended;
    return false;
}

// Reads the next block behind the unfinished line, and indexes it.
void LineReader::fill() {
    compact();
    if (end_ == capacity_ && !grow()) {
        state_ = input_state::out_of_memory;
        no_more_reads_ = true;
        return;
    }
    const std::size_t room = capacity_ - end_;
    const BlockRead b = read_block(source_, buffer_, end_, room < block_size_ ? room : block_size_);
    if (b.last) no_more_reads_ = true;
    if (b.error != 0) {
        state_ = input_state::read_failed;
        error_ = b.error;
        return;
    }
    if (b.count == 0) return;
    if (nul_ == no_position) nul_ = b.nul;
    // The word of the last byte before the new ones is made again: its last
    // phrase bit looks at the first new byte.
    const std::size_t first = end_ == 0 ? 0 : (end_ - 1) / 64;
    end_ += b.count;
    const std::size_t words = words_for(end_);
    kernel_(buffer_, first, words, index_);
    // The scans read one word past the last; its bits fall outside every
    // line, but are better defined.
    for (std::uint64_t* bits : index_.bits)
        if (bits != nullptr) bits[words] = 0;
}

// Moves the unfinished line to the front, by whole index words so that its
// index moves with it.
void LineReader::compact() {
    const std::size_t base = begin_ & ~std::size_t{63};
    if (base == 0) return;
    std::memmove(buffer_, buffer_ + base, end_ - base);
    const std::size_t words = words_for(end_) - base / 64;
    for (std::uint64_t* bits : index_.bits)
        if (bits != nullptr) std::memmove(bits, bits + base / 64, words * sizeof *bits);
    begin_ -= base;
    scan_ -= base;
    end_ -= base;
    if (nul_ != no_position) nul_ -= base;
}

// Makes room for a line that fills the whole buffer: the first buffer holds
// a block, and each after it half as much again as the one before, so that
// a long line is copied a bounded number of times in all. False if that
// cannot be had.
bool LineReader::grow() {
    const std::size_t max = static_cast<std::size_t>(-1) / 4;
    if (capacity_ > max / 2) return false;
    const std::size_t wanted =
        words_for(capacity_ == 0 ? block_size_ : capacity_ + capacity_ / 2 + 64) * 64;
    void* bigger = std::realloc(buffer_, wanted + read_margin);
    if (bigger == nullptr) return false;
    buffer_ = static_cast<char*>(bigger);
    for (unsigned c = 0; c < byte_class_count; ++c) {
        if (!is_indexed(static_cast<byte_class>(c), phrases_)) continue;
        void* words = std::realloc(index_.bits[c], (wanted / 64 + 1) * sizeof(std::uint64_t));
        if (words == nullptr) return false;
        index_.bits[c] = static_cast<std::uint64_t*>(words);
    }
    capacity_ = wanted;
    return true;
}

}  // namespace listing
