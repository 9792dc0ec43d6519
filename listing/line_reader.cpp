#include "line_reader.h"

#include <cstdlib>
#include <cstring>

namespace listing {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);
constexpr char ctrl_z = '\x1A';

}  // namespace

LineReader::LineReader(InputSource source, std::size_t block_size)
    : source_(source), block_size_(block_size == 0 ? 1 : block_size), nul_(none) {}

LineReader::~LineReader() { std::free(buffer_); }

bool LineReader::read_chunk(std::string_view& line) {
    for (;;) {
        if (scan_ < end_) {
            const void* lf = std::memchr(buffer_ + scan_, '\n', end_ - scan_);
            if (lf != nullptr) {
                const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_);
                line = deliver(begin_, at);
                begin_ = scan_ = at + 1;
                if (nul_ != none && nul_ < begin_) {
                    const void* next = std::memchr(buffer_ + begin_, '\0', end_ - begin_);
                    nul_ = next ? static_cast<std::size_t>(static_cast<const char*>(next) - buffer_) : none;
                }
                return true;
            }
            scan_ = end_;
        }
        if (no_more_reads_) {
            // The unfinished line of a failed read is not known to be whole.
            if (begin_ == end_ || state_ != input_state::reading) break;
            line = deliver(begin_, end_);
            begin_ = scan_ = end_;
            return true;
        }
        fill();
    }
    if (state_ == input_state::reading) state_ = input_state::ended;
    return false;
}

// The text of the line in [start, stop), stop being its LF or the end of input.
std::string_view LineReader::deliver(std::size_t start, std::size_t stop) {
    if (stop < end_ && stop > start && buffer_[stop - 1] == '\r') --stop;
    if (nul_ != none && nul_ < stop) stop = nul_;
    return {buffer_ + start, stop - start};
}

// Moves the unfinished line to the front, makes room for it to grow, and
// reads the next block behind it.
void LineReader::fill() {
    if (begin_ > 0) {
        std::memmove(buffer_, buffer_ + begin_, end_ - begin_);
        end_ -= begin_;
        scan_ -= begin_;
        if (nul_ != none) nul_ -= begin_;
        begin_ = 0;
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
        count = static_cast<std::size_t>(static_cast<const char*>(z) - (buffer_ + end_));
        no_more_reads_ = true;
    }
    if (nul_ == none) {
        if (const void* z = std::memchr(buffer_ + end_, '\0', count))
            nul_ = static_cast<std::size_t>(static_cast<const char*>(z) - buffer_);
    }
    end_ += count;
}

// Doubles the buffer (the first one holds a block); false if that cannot be had.
bool LineReader::grow() {
    const std::size_t wanted = capacity_ == 0 ? block_size_ : capacity_ * 2;
    if (wanted < capacity_) return false;
    void* bigger = std::realloc(buffer_, wanted);
    if (bigger == nullptr) return false;
    buffer_ = static_cast<char*>(bigger);
    capacity_ = wanted;
    return true;
}

}  // namespace listing
