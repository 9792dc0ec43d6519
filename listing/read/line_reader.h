// The listing as a sequence of whole lines, read in blocks into one reused
// buffer, with the structural index of the buffer (byte_index.h), and the
// DOS text stream's rules applied to the bytes as they come, wherever the
// blocks begin and end:
//   - a Ctrl-Z ends the input, and nothing after it is read;
//   - a CR directly before an LF goes with the LF; a CR elsewhere stays;
//   - a NUL ends a line's text: the rest of that line is passed over, and
//     the next line begins after its LF as usual.
// The rules stand below, each once. line_reader.cpp reads and indexes, a
// kernel file for each processor makes the index words, and the input's
// byte order mark is told by input_encoding.h.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/platform.h"
#include "read/byte_index.h"
#include "read/input_encoding.h"
#include "read/padded_memory.h"
#include "read/reader_memory.h"

namespace listing {

// ---- The text stream's rules --------------------------------------------

// The first NUL in buffer from from up to to, or no_position.
inline std::size_t find_nul(const char* buffer, std::size_t from, std::size_t to) {
    const void* nul = std::memchr(buffer + from, '\0', to - from);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer) : no_position;
}

// How many of the count bytes at block the stream holds: those before a
// Ctrl-Z, or all.
inline std::size_t before_ctrl_z(const char* block, std::size_t count) {
    const void* z = std::memchr(block, ctrl_z, count);
    return z ? static_cast<std::size_t>(static_cast<const char*>(z) - block) : count;
}

// The end of the text of the line from start to stop in buffer, stop being
// its LF (ended_by_lf) or the end of the input; nul is the first NUL at or
// after start, or no_position.
inline std::size_t line_text_end(const char* buffer, std::size_t start, std::size_t stop, bool ended_by_lf,
                                 std::size_t nul) {
    if (ended_by_lf && stop > start && buffer[stop - 1] == '\r') --stop;
    return nul < stop ? nul : stop;
}

// ---- Lines --------------------------------------------------------------

class LineReader;

// A line as the reader hands it out: its text, without the line end, in the
// reader's buffer, with the reader's index of it. Valid until the next read.
class Line {
public:
    std::string_view text() const { return {base_ + start_, stop_ - start_}; }
    // Where the text stands: the buffer, which the index's positions count
    // from, and the text's first position and the one after its last.
    const char* buffer() const { return base_; }
    const ByteClassIndex& index() const { return *index_; }
    std::size_t start() const { return start_; }
    std::size_t stop() const { return stop_; }
    // The buffer is padded after every line.
    PaddedText padded_text() const { return PaddedText::assume_padded(text()); }
    // Whether p may stand anywhere in the line: false means that it does
    // not, true that its first two bytes do. A quick test before the line
    // is split.
    bool may_hold(phrase p) const { return find_byte_class(index_->bits[class_of(p)], start_, stop_) < stop_; }

private:
    friend class LineReader;

    const char* base_ = nullptr;  // the reader's buffer; offsets count from here
    const ByteClassIndex* index_ = nullptr;
    std::size_t start_ = 0;
    std::size_t stop_ = 0;
};

// The most that one read asks for: 0 counts as 1.
inline constexpr std::size_t default_block_size = platform::this_system.read_block_size;

// The reader's first buffer, for reads of block_size bytes, and the words
// of each class of its index, in bytes: what it allocates, each with its
// over-read margin, before the first read.
constexpr std::size_t first_buffer_size(std::size_t block_size) { return words_for(block_size) * word_bits; }
constexpr std::size_t first_index_size(std::size_t block_size) { return words_for(block_size) * word_bytes; }
// The longest line, its CR LF aside, that a buffer of size bytes always
// holds: compaction keeps a line at its place in its index word, which may
// be the word's last byte.
constexpr std::size_t longest_line_held(std::size_t buffer_size) { return buffer_size - (word_bits - 1) - 2; }

enum class input_state {
    reading,        // more lines may follow
    ended,          // the input was read to its end (or to a Ctrl-Z)
    read_failed,    // a read failed; error() tells why
    out_of_memory,  // a line did not fit in any buffer that could be had
    wide_text,      // the input begins with a UTF-16 or UTF-32 mark: nothing was read
};

class LineReader {
public:
    // classes: what it indexes for the rule that reads its lines
    // (index_kernels.h); blocks: how its memory is laid out
    // (reader_memory.h).
    LineReader(InputSource source, std::size_t block_size, const IndexClasses& classes,
               reader_blocks blocks = platform::this_system.memory_is_tight ? reader_blocks::one_block
                                                                            : reader_blocks::separate_blocks);
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Sets line to the next line and returns true; returns false once the
    // input has ended or failed.
    bool read_chunk(Line& line) {
        // Most lines end in what has been read already.
        return hand_out_read_line(line) || read_until_a_line(line);
    }

    input_state state() const { return state_; }
    int error() const { return error_; }
    // What the start of the input was: a mark, which one, or text, and
    // whether a listing without a mark looks like UTF-16 text, from its
    // first line as far as the first read holds it.
    input_encoding encoding() const { return encoding_; }

private:
    // Delivers the next line if its LF has been read: the lowest LF bit
    // not yet taken, in the word being scanned or the next one that has
    // one.
    bool hand_out_read_line(Line& line) {
        IndexWord bits = lf_bits_;
        while (bits == 0) {
            if (lf_word_ + 1 >= lf_words_) return false;
            bits = memory_.index().bits[line_end_class][++lf_word_];
        }
        lf_bits_ = bits & (bits - 1);
        hand_out(line, lf_word_ * word_bits + static_cast<std::size_t>(std::countr_zero(bits)), true);
        return true;
    }
    bool read_until_a_line(Line& line);
    // Run once; not inlined, so that it takes no room in the reading loop
    // that the build inlines everything else into.
    [[gnu::noinline]] void read_encoding();
    void fill();
    void read_more();
    void scan_from(std::size_t p);
    void compact();
    bool grow();
    // Inlined in the loop that reads every line.
    [[gnu::always_inline]] void hand_out(Line& line, std::size_t stop, bool ended_by_lf);

    InputSource source_;
    std::size_t block_size_;
    IndexKernel kernel_;
    ReaderMemory memory_;  // the buffer, a whole number of index words, and the index
    std::size_t begin_ = 0;     // start of the line not yet handed out
    std::size_t lf_word_ = 0;   // the index word being scanned for LFs
    IndexWord lf_bits_ = 0;     // its LF bits not yet handed out
    std::size_t lf_words_ = 0;  // the words that the scan may go on to
    std::size_t end_ = 0;       // end of the bytes read
    std::size_t nul_ = no_position;  // first NUL at or after begin_
    bool start_read_ = false;  // the input's first bytes have been read
    bool no_more_reads_ = false;
    input_state state_ = input_state::reading;
    input_encoding encoding_ = input_encoding::undecided;
    int error_ = 0;
};

inline void LineReader::hand_out(Line& line, std::size_t stop, bool ended_by_lf) {
    const std::size_t start = begin_;
    begin_ = ended_by_lf ? stop + 1 : stop;
    line.base_ = memory_.buffer();
    line.index_ = &memory_.index();
    line.start_ = start;
    line.stop_ = line_text_end(memory_.buffer(), start, stop, ended_by_lf, nul_);
    if (nul_ < begin_) nul_ = find_nul(memory_.buffer(), begin_, end_);
}

}  // namespace listing
