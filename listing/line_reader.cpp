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
    if (!ahead_.stop(buffer_, index_.words)) {
        std::free(buffer_);
        std::free(index_.words);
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
        const std::size_t lf = find_byte_class(index_.of(line_end_class), scan_, end_);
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
    const std::size_t first = job.first_word;
    if (first < words_for(end)) classify_bytes(job.buffer + first * 64, words_for(end) - first, job.index.from_word(first));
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
    if (ahead_.busy() && ahead_at_ == end_) {
        const std::size_t first = first_touched_word();
        take(ahead_.finish(), first, first_word_ahead());
    } else if (ahead_.busy()) {
        // The block went to the front, with room before it for the
        // unfinished line, which is put there now.
        const BlockRead b = ahead_.finish();
        if (b.count > 0) {
            const std::size_t tail = end_ - begin_;
            const std::size_t to = ahead_at_ - tail;
            std::memcpy(buffer_ + to, buffer_ + begin_, tail);
            if (nul_ != none) nul_ = nul_ - begin_ + to;
            begin_ = to;
            scan_ = end_ = ahead_at_;
        }
        take(b, begin_ / 64, ahead_at_ / 64);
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
    if (first < stop) classify_bytes(buffer_ + first * 64, stop - first, index_.from_word(first));
    end_ = end;
}

// Moves the unfinished line to the front, by whole index words so that its
// index moves with it.
void LineReader::compact() {
    const std::size_t base = begin_ & ~std::size_t{63};
    if (base == 0) return;
    std::memmove(buffer_, buffer_ + base, end_ - base);
    for (unsigned c = 0; c < byte_class_count; ++c) {
        std::uint64_t* bits = index_.of(static_cast<byte_class>(c));
        std::memmove(bits, bits + base / 64, (words_for(end_) - base / 64) * sizeof *bits);
    }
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
    BlockJob job{source_, buffer_, index_, end_, block_size_, first_word_ahead()};
    if (capacity_ - end_ < block_size_) {
        // No room behind: the block goes to the front if the lines still to
        // be handed out, and the index words they read, stay clear of it.
        // The unfinished line, which is known by now, will go before it,
        // and so the block begins on a word of its own.
        const std::size_t last_lf = find_last_byte_class(index_.of(line_end_class), begin_, end_);
        const std::size_t tail = last_lf == end_ ? end_ - begin_ : end_ - last_lf - 1;
        const std::size_t front = words_for(tail) * 64;
        if (front + block_size_ + 3 * 64 <= (begin_ & ~std::size_t{63})) {
            job.at = front;
            job.first_word = front / 64;
        } else {
            compact();
            if (capacity_ - end_ < block_size_) return;
            job.at = end_;
            job.first_word = first_word_ahead();
        }
    }
    if (!ahead_.start(job)) {
        read_ahead_ = false;
        return;
    }
    ahead_at_ = job.at;
}

// Doubles the buffer and its index (the first buffer holds a block); false
// if that cannot be had.
bool LineReader::grow() {
    const std::size_t wanted = capacity_ == 0 ? words_for(block_size_) * 64 : capacity_ * 2;
    const std::size_t max = static_cast<std::size_t>(-1) / 2;
    const std::size_t stride = wanted / 64 + index_padding;
    if (wanted <= capacity_ || wanted > max || stride > max / byte_class_count / sizeof(std::uint64_t)) return false;
    void* bigger = std::realloc(buffer_, wanted + buffer_padding);
    if (bigger == nullptr) return false;
    buffer_ = static_cast<char*>(bigger);
    // Words are only read where they have been made, but for the one past
    // the last, whose bits fall outside every line; clear ones are tidier.
    auto* words = static_cast<std::uint64_t*>(std::calloc(byte_class_count * stride, sizeof(std::uint64_t)));
    if (words == nullptr) return false;
    const ByteClassIndex index{words, stride};
    if (index_.words != nullptr) {
        for (unsigned c = 0; c < byte_class_count; ++c) {
            const auto k = static_cast<byte_class>(c);
            std::memcpy(index.of(k), index_.of(k), words_for(end_) * sizeof(std::uint64_t));
        }
        std::free(index_.words);
    }
    index_ = index;
    capacity_ = wanted;
    return true;
}

}  // namespace listing
