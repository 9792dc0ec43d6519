#include "line_reader.h"

#include <cstdlib>
#include <cstring>

namespace listing {
namespace {

constexpr std::size_t none = no_offset;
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

LineReader::LineReader(InputSource source, std::size_t block_size, bool read_ahead)
    : source_(source), block_size_(block_size == 0 ? 1 : block_size), nul_(none), read_ahead_(read_ahead) {}

LineReader::~LineReader() {
    // A block still being read ahead is left to the helper, with the memory.
    if (!ahead_.stop(buffer_, index_)) {
        std::free(buffer_);
        std::free(index_);
    }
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

BlockRead read_block(const BlockJob& job) {
    BlockRead b;
    char* const at = job.buffer + job.at;
    const ReadResult r = job.source.read(job.source.context, at, job.room);
    if (r.error != 0) {
        b.error = r.error;
        b.last = true;
        return b;
    }
    std::size_t count = r.count;
    if (count == 0) {
        b.last = true;
        return b;
    }
    if (const void* z = std::memchr(at, ctrl_z, count)) {
        count = offset_of(z, at);
        b.last = true;
    }
    if (const void* z = std::memchr(at, '\0', count)) b.nul = offset_of(z, job.buffer);
    b.count = count;
    // Bytes not yet read are zero, of no class.
    const std::size_t end = job.at + count;
    std::memset(job.buffer + end, 0, words_for(end) * 64 + 1 - end);
    if (job.first_word < words_for(end))
        classify_bytes(job.buffer + job.first_word * 64, words_for(end) - job.first_word, job.index + job.first_word);
    return b;
}

// The index word that the bytes read next begin in, or the one before it,
// whose last bit looks at the byte after it: the first word they touch.
std::size_t LineReader::first_touched_word() const { return end_ == 0 ? 0 : (end_ - 1) / 64; }

// While a block is read ahead, lines are scanned up to end_, and the scans
// read the word after the one of each position: those words are left to
// this thread to make when the block is taken.
std::size_t LineReader::first_word_ahead() const { return end_ == 0 ? 0 : first_touched_word() + 2; }

void LineReader::fill() {
    if (ahead_.busy()) {
        const std::size_t first = first_touched_word();
        take(ahead_.finish(), first, first_word_ahead());
    } else {
        compact();
        if (end_ == capacity_ && !grow()) {
            state_ = input_state::out_of_memory;
            no_more_reads_ = true;
            return;
        }
        const std::size_t room = capacity_ - end_;
        const std::size_t first = first_touched_word();
        take(read_block({source_, buffer_, index_, end_, room < block_size_ ? room : block_size_, first}), first,
             first);
    }
    // Small inputs are read before a helper is worth starting.
    if (read_ahead_ && !no_more_reads_ && bytes_read_ >= block_size_) read_on_ahead();
}

// Takes in what reading a block found; the index words from first up to
// made_from are still to be made here.
void LineReader::take(const BlockRead& b, std::size_t first, std::size_t made_from) {
    if (b.last) no_more_reads_ = true;
    if (b.error != 0) {
        state_ = input_state::read_failed;
        error_ = b.error;
        return;
    }
    if (b.count == 0) return;
    bytes_read_ += b.count;
    if (nul_ == none) nul_ = b.nul;
    const std::size_t end = end_ + b.count;
    const std::size_t stop = made_from < words_for(end) ? made_from : words_for(end);
    if (first < stop) classify_bytes(buffer_ + first * 64, stop - first, index_ + first);
    end_ = end;
}

// Moves the unfinished line to the front, by whole index words so that its
// index moves with it.
void LineReader::compact() {
    const std::size_t base = begin_ & ~std::size_t{63};
    if (base == 0) return;
    std::memmove(buffer_, buffer_ + base, end_ - base);
    std::memmove(index_, index_ + base / 64, (words_for(end_) - base / 64) * sizeof *index_);
    begin_ -= base;
    scan_ -= base;
    end_ -= base;
    if (nul_ != none) nul_ -= base;
}

// Starts the helper on the block after the bytes read, in a buffer of
// several blocks so that there is room for it behind the lines being read.
void LineReader::read_on_ahead() {
    while (capacity_ < read_ahead_blocks * block_size_) {
        if (!grow()) return;
    }
    if (capacity_ - end_ < block_size_) compact();
    if (capacity_ - end_ < block_size_) return;
    if (!ahead_.start({source_, buffer_, index_, end_, block_size_, first_word_ahead()})) read_ahead_ = false;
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
