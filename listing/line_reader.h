// The line reader: the listing as a sequence of whole lines, read in large
// blocks into one reused buffer, with an index of the bytes that end lines
// and fields.
//
// The input is a DOS text stream wherever the block boundaries fall: a CR
// directly before an LF is dropped, a CR elsewhere stays, a Ctrl-Z (0x1A)
// ends the input, and a last line without LF is a line. A NUL byte ends a
// line's text: the rest of that line is passed over.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_classes.h"
#include "block_read.h"
#include "byte_stream.h"
#include "line.h"
#include "read_ahead.h"

namespace listing {

enum class input_state {
    reading,        // more lines may follow
    ended,          // the input was read to its end (or to a Ctrl-Z)
    read_failed,    // a read failed; error() tells why
    out_of_memory,  // a line did not fit in any buffer that could be had
};

class LineReader {
public:
    static constexpr std::size_t default_block_size = 256 * 1024;

    // With read_ahead, once a block's worth has come in, a helper thread reads
    // and indexes the next block while the lines before it are handed out.
    static constexpr std::size_t read_ahead_blocks = 4;

    // Each read asks the source for at most block_size bytes (at least 1).
    explicit LineReader(InputSource source, std::size_t block_size = default_block_size, bool read_ahead = false);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Sets line to the next line and returns true; returns false once the
    // input has ended or failed.
    bool read_chunk(Line& line) {
        // Most lines end in what has been read already.
        if (scan_ < end_) {
            const std::size_t lf = find_byte_class(index_.of(line_end_class), scan_, end_);
            if (lf < end_) {
                deliver_until(line, lf);
                return true;
            }
            scan_ = end_;
        }
        return read_chunk_slow(line);
    }

    input_state state() const { return state_; }
    int error() const { return error_; }

private:
    bool read_chunk_slow(Line& line);
    void fill();
    void take(const BlockRead& b, std::size_t first, std::size_t made_from);
    void compact();
    void read_on_ahead();
    std::size_t first_touched_word() const;
    std::size_t first_word_ahead() const;
    bool grow();
    void next_nul();

    // The line that ends at stop, its LF or the end of the input.
    void deliver_until(Line& line, std::size_t stop) {
        const std::size_t start = begin_;
        begin_ = scan_ = stop < end_ ? stop + 1 : stop;
        if (stop < end_ && stop > start && buffer_[stop - 1] == '\r') --stop;
        if (nul_ < stop) stop = nul_;
        if (nul_ < begin_) next_nul();
        line.base_ = buffer_;
        line.index_ = index_;
        line.start_ = start;
        line.stop_ = stop;
        line.read_end_ = end_;
    }

    InputSource source_;
    std::size_t block_size_;
    char* buffer_ = nullptr;
    ByteClassIndex index_;            // a word for each 64 bytes of buffer_, and one more
    std::size_t capacity_ = 0;        // a multiple of 64
    std::size_t begin_ = 0;           // start of the line not yet delivered
    std::size_t scan_ = 0;            // where the search for its LF goes on
    std::size_t end_ = 0;             // end of the bytes read
    std::size_t nul_;                 // first NUL at or after begin_, or the largest size_t
    bool no_more_reads_ = false;
    bool read_ahead_;
    std::size_t bytes_read_ = 0;
    std::size_t ahead_at_ = 0;        // where the block being read ahead goes
    input_state state_ = input_state::reading;
    int error_ = 0;
    ReadAhead ahead_;
};

}  // namespace listing
