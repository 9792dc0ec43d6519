#include "line_reader.h"

#include <cstdlib>
#include <cstring>

namespace listing {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);
constexpr char ctrl_z = '\x1A';

constexpr std::size_t words_for(std::size_t bytes) { return (bytes + 63) / 64; }

// Past the end of the buffer: the kernel reads the byte after a word, and
// the scanners the index word after the last.
constexpr std::size_t buffer_padding = 16;
constexpr std::size_t index_padding = 1;

std::size_t offset_of(const void* p, const char* base) {
    return static_cast<std::size_t>(static_cast<const char*>(p) - base);
}

}  // namespace

LineReader::LineReader(InputSource source, std::size_t block_size)
    : source_(source), block_size_(block_size == 0 ? 1 : block_size), nul_(none) {}

LineReader::~LineReader() {
    std::free(buffer_);
    std::free(index_);
}

// No LF stands in what has been read: read on until one comes, or the end.
bool LineReader::read_chunk_slow(Line& line) {
    for (;;) {
        if (no_more_reads_) {
            // The unfinished line of a failed read is not known to be whole.
            if (begin_ == end_ || state_ != input_state::reading) break;
            deliver_until(line, end_);
            return true;
        }
        fill();
        const std::size_t lf = find_byte_class(index_, line_end_class, scan_, end_);
        if (lf < end_) {
            deliver_until(line, lf);
            return true;
        }
        scan_ = end_;
    }
    if (state_ == input_state::reading) state_ = input_state::ended;
    return false;
}

// Finds the first NUL behind the line just delivered.
void LineReader::next_nul() {
    const void* next = std::memchr(buffer_ + begin_, '\0', end_ - begin_);
    nul_ = next ? offset_of(next, buffer_) : none;
}

// Moves the unfinished line to the front (by whole index words, so that its
// index moves with it), makes room for it to grow, and reads the next block
// behind it.
void LineReader::fill() {
    const std::size_t base = begin_ & ~std::size_t{63};
    if (base > 0) {
        std::memmove(buffer_, buffer_ + base, end_ - base);
        std::memmove(index_, index_ + base / 64, (words_for(end_) - base / 64) * sizeof *index_);
        begin_ -= base;
        scan_ -= base;
        end_ -= base;
        if (nul_ != none) nul_ -= base;
    }
    if (end_ == capacity_ && !grow()) {
        state_ = input_state::out_of_memory;
        no_more_reads_ = true;
        return;
    }
    const std::size_t room = capacity_ - end_;
    const ReadResult r = source_.read(source_.context, buffer_ + end_, room < block_size_ ? room : block_size_);
    if (r.error != 0) {
        state_ = input_state::read_failed;
        error_ = r.error;
        no_more_reads_ = true;
        return;
    }
    std::size_t count = r.count;
    if (count == 0) {
        no_more_reads_ = true;
        return;
    }
    if (const void* z = std::memchr(buffer_ + end_, ctrl_z, count)) {
        count = offset_of(z, buffer_ + end_);
        no_more_reads_ = true;
    }
    if (nul_ == none) {
        if (const void* z = std::memchr(buffer_ + end_, '\0', count)) nul_ = offset_of(z, buffer_);
    }
    // The index words that the new bytes touch are made anew: the one they
    // begin in, and the one before, whose last bit looks at the byte after
    // it. Bytes not yet read are zero, of no class.
    const std::size_t first_word = end_ == 0 ? 0 : (end_ - 1) / 64;
    end_ += count;
    std::memset(buffer_ + end_, 0, words_for(end_) * 64 + 1 - end_);
    classify_bytes(buffer_ + first_word * 64, words_for(end_) - first_word, index_ + first_word);
}

// Doubles the buffer and its index (the first buffer holds a block); false
// if that cannot be had.
bool LineReader::grow() {
    const std::size_t wanted = capacity_ == 0 ? words_for(block_size_) * 64 : capacity_ * 2;
    const std::size_t max = static_cast<std::size_t>(-1) / 2;
    if (wanted <= capacity_ || wanted > max || wanted / 64 + index_padding > max / sizeof *index_) return false;
    void* bigger = std::realloc(buffer_, wanted + buffer_padding);
    if (bigger == nullptr) return false;
    buffer_ = static_cast<char*>(bigger);
    const std::size_t old_words = capacity_ == 0 ? 0 : capacity_ / 64 + index_padding;
    const std::size_t words = wanted / 64 + index_padding;
    void* bigger_index = std::realloc(index_, words * sizeof *index_);
    if (bigger_index == nullptr) return false;
    index_ = static_cast<ByteClassWord*>(bigger_index);
    // Words are only read where they have been made, but for the one past
    // the last, whose bits fall outside every line; clear ones are tidier.
    std::memset(index_ + old_words, 0, (words - old_words) * sizeof *index_);
    capacity_ = wanted;
    return true;
}

}  // namespace listing
