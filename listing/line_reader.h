// The line reader: the listing as a sequence of whole lines of a DOS text
// stream (text_stream.h), read in blocks into one reused buffer, with an
// index of the bytes that end lines and fields and that start phrases.
// Callers only ever see whole lines.
#pragma once

#include <bit>
#include <cstddef>

#include "byte_classes.h"
#include "byte_stream.h"
#include "line.h"
#include "padded_buffer.h"
#include "phrases.h"
#include "platform.h"
#include "position.h"
#include "text_stream.h"

namespace listing {

// The most that one read asks for.
inline constexpr std::size_t default_block_size = platform::read_block_size;

struct ReaderOptions {
    std::size_t block_size = default_block_size;  // 0 counts as 1
    PhraseSet phrases = PhraseSet::all();         // those the index marks
};

enum class input_state {
    reading,        // more lines may follow
    ended,          // the input was read to its end (or to a Ctrl-Z)
    read_failed,    // a read failed; error() tells why
    out_of_memory,  // a line did not fit in any buffer that could be had
    wide_text,      // the input begins with a UTF-16 or UTF-32 mark: nothing was read
};

class LineReader {
public:
    explicit LineReader(InputSource source, ReaderOptions options = {});
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Sets line to the next line and returns true; returns false once the
    // input has ended or failed.
    bool read_chunk(Line& line) {
        // Most lines end in what has been read already.
        return deliver_if_whole(line) || read_chunk_slow(line);
    }

    input_state state() const { return state_; }
    int error() const { return error_; }
    // Which, in the state wide_text.
    wide_encoding wide() const { return wide_; }
    // Whether a listing without a mark looks like UTF-16 text, from the
    // first line as far as the first read holds it.
    unmarked_utf16 looks_like_utf16() const { return unmarked_; }

private:
    // Delivers the next line if its LF has been read: the lowest LF bit
    // not yet taken, in the word being scanned or the next one that has
    // one.
    bool deliver_if_whole(Line& line) {
        IndexWord bits = lf_bits_;
        while (bits == 0) {
            if (lf_word_ + 1 >= lf_words_) return false;
            bits = index_.bits[line_end_class][++lf_word_];
        }
        lf_bits_ = bits & (bits - 1);
        deliver(line, lf_word_ * word_bits + static_cast<std::size_t>(std::countr_zero(bits)), true);
        return true;
    }
    bool read_chunk_slow(Line& line);
    // Run once; not inlined, so that it takes no room in the reading loop
    // that the build inlines everything else into.
    [[gnu::noinline]] void read_start();
    void fill();
    void read_more();
    void scan_from(std::size_t p);
    void compact();
    bool grow();
    // Inlined in the loop that reads every line.
    [[gnu::always_inline]] void deliver(Line& line, std::size_t stop, bool ended_by_lf);

    InputSource source_;
    std::size_t block_size_;
    PhraseSet phrases_;
    ByteClassKernel kernel_;
    PaddedBuffer buffer_;                          // a whole number of index words
    PaddedBuffer index_words_[byte_class_count];  // the words of index_, for the classes it has
    ByteClassIndex index_;
    std::size_t begin_ = 0;     // start of the line not yet delivered
    std::size_t lf_word_ = 0;   // the index word being scanned for LFs
    IndexWord lf_bits_ = 0;     // its LF bits not yet delivered
    std::size_t lf_words_ = 0;  // the words that the scan may go on to
    std::size_t end_ = 0;       // end of the bytes read
    std::size_t nul_ = no_position;  // first NUL at or after begin_
    bool start_read_ = false;  // the input's first bytes have been read
    bool no_more_reads_ = false;
    input_state state_ = input_state::reading;
    wide_encoding wide_ = wide_encoding::none;
    unmarked_utf16 unmarked_ = unmarked_utf16::none;
    int error_ = 0;
};

inline void LineReader::deliver(Line& line, std::size_t stop, bool ended_by_lf) {
    const std::size_t start = begin_;
    begin_ = ended_by_lf ? stop + 1 : stop;
    line.base_ = buffer_.data();
    line.index_ = &index_;
    line.start_ = start;
    line.stop_ = line_text_end(buffer_.data(), start, stop, ended_by_lf, nul_);
    if (nul_ < begin_) nul_ = find_nul(buffer_.data(), begin_, end_);
}

}  // namespace listing
