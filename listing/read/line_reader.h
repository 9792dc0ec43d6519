// Reading and the index: the listing as a sequence of whole lines, read in
// blocks into one reused buffer, with a structural index of the buffer, a
// bit set for each class of byte that the scans look for (line ends, field
// separators, the first two bytes of each phrase), so that they go a word
// at a time. The one file of the read stage's types; line_reader.cpp reads
// and indexes, and a kernel file for each processor makes the index words.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "platform/platform.h"

namespace listing {

// Positions in a text are offsets from its start; this one value stands for
// "no such position" wherever a search can fail.
inline constexpr std::size_t no_position = static_cast<std::size_t>(-1);

// ---- Padded texts -------------------------------------------------------
//
// Texts that may be read a little past their end, so that the hot path can
// copy, compare and read numbers in whole words, with no call and no branch
// on a text's length. Every read past the end of a text or of the index,
// and how far it reaches at most, is in over_read; each reads bytes that
// something wrote, so that no branch is on memory that nothing wrote: after
// a line stand later lines or the sentinel bytes that a read puts after
// each block; the one index word past the last that a kernel wrote, the
// farthest that a scan reads (index_window), is set to zero by the reader
// after each block; a copied text and the tests' texts are padded by
// PaddedBuffer.
namespace over_read {
// The writer's copy of a text of up to this many bytes, in one piece of
// this size from the text's start.
inline constexpr std::size_t fixed_copy = 32;
// A location number's "0x" and one 8-byte word of digits, from its start.
inline constexpr std::size_t number_word = 2 + 8;
// The kernel's look at the byte after the last one it indexes (phrases are
// found by byte pairs).
inline constexpr std::size_t kernel_pair = 1;
// The look at a line's first byte that tells its kind, which for an empty
// line is the byte after it.
inline constexpr std::size_t first_byte = 1;
// The load of the index word that holds a position's bit and the bits
// after it, past the index's last word.
inline constexpr std::size_t index_window = 8;
}  // namespace over_read

// The over-read margin: readable bytes after every padded text and after
// the index.
inline constexpr std::size_t read_margin = 32;
static_assert(over_read::fixed_copy <= read_margin && over_read::number_word <= read_margin &&
              over_read::kernel_pair <= read_margin && over_read::first_byte <= read_margin &&
              over_read::index_window <= read_margin);

class PaddedText {
public:
    constexpr PaddedText() = default;
    // For the owners of padded memory only: text must be followed by
    // read_margin readable bytes.
    static constexpr PaddedText assume_padded(std::string_view text) { return PaddedText(text); }

    constexpr std::string_view view() const { return text_; }
    constexpr const char* data() const { return text_.data(); }
    constexpr std::size_t size() const { return text_.size(); }
    // The part from pos (at most size()) on, or the first count bytes: the
    // same padding holds after them.
    constexpr PaddedText from(std::size_t pos) const { return PaddedText({text_.data() + pos, text_.size() - pos}); }
    constexpr PaddedText first(std::size_t count) const { return PaddedText({text_.data(), count}); }

private:
    constexpr explicit PaddedText(std::string_view text) : text_(text) {}
    std::string_view text_;
};

// The one owner of padded memory: the reader's buffer and index, a copied
// segment name and the tests' texts. Exactly size + read_margin bytes are
// allocated, so that under AddressSanitizer a read past the margin shows.
class PaddedBuffer {
public:
    PaddedBuffer() = default;
    ~PaddedBuffer();
    PaddedBuffer(const PaddedBuffer&) = delete;
    PaddedBuffer& operator=(const PaddedBuffer&) = delete;

    // Makes it size bytes, keeping those it had up to that size, with a
    // margin of zeros after them. False, and nothing changed, if the
    // memory cannot be had.
    bool resize(std::size_t size);

    char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

// What every PaddedBuffer grows and frees by: std::realloc and std::free,
// or in the tests a realloc that fails on demand, so that each way of
// running out of memory can be run, or a heap of the size that an MS-DOS
// program has.
struct Allocator {
    void* (*reallocate)(void* block, std::size_t size);
    void (*release)(void* block);
};
extern Allocator allocator;

// ---- Separators and phrases ---------------------------------------------

// A set of separator bytes: the characters it was made of, for the vector
// kernels, and a 256-bit bit set of them, so that membership is a shift and
// a mask. All the listing's separators are below 64: for the sets below the
// test folds to one compare, one shift and a mask.
class SeparatorSet {
public:
    // The most characters a set holds.
    static constexpr std::size_t most = 8;

    constexpr explicit SeparatorSet(std::string_view chars) {
        for (char c : chars) add(c);
    }
    // The same set without c.
    constexpr SeparatorSet without(char c) const {
        SeparatorSet rest{""};
        for (char x : chars())
            if (x != c) rest.add(x);
        return rest;
    }
    constexpr bool contains(char c) const {
        const unsigned b = static_cast<unsigned char>(c);
        if (b < 64) return (map_[0] >> b) & 1u;
        return has_high_ && ((map_[b >> 6] >> (b & 63)) & 1u);
    }
    constexpr std::string_view chars() const { return {chars_, size_}; }

private:
    constexpr void add(char c) {
        chars_[size_++] = c;  // past most: no constant, so no build
        const unsigned b = static_cast<unsigned char>(c);
        map_[b >> 6] |= std::uint64_t{1} << (b & 63);
        if (b >= 64) has_high_ = true;
    }

    char chars_[most]{};
    std::size_t size_ = 0;
    std::uint64_t map_[4]{};
    bool has_high_ = false;
};

// A line of the listing ends at an LF.
inline constexpr SeparatorSet line_feed{"\n"};
// The symbol name of a symbol line ends at any of these.
inline constexpr SeparatorSet name_separators{" \t:\n\r"};
// The description field of a symbol line ends at any of these.
inline constexpr SeparatorSet description_separators{"\t\n\r"};
// The text of a comment line ends at any of these.
inline constexpr SeparatorSet comment_end{"\n\r"};

// The phrases that the filters look for in a description, in one table, of
// which the index's phrase classes and the kernels' compares are made:
// adding a phrase is one row here (its name and its text) and the rule
// that uses it. Compared exactly and case-sensitively, trailing spaces
// included.
enum phrase : unsigned {
    procedure_at,
    class_at,
    variable_at,
    global_entry,
    phrase_count,
};
inline constexpr std::string_view phrase_table[] = {
    "procedure at ",
    "class at ",
    "variable at ",
    "global entry",
};
constexpr std::string_view text_of(phrase p) { return phrase_table[p]; }

namespace detail {
// The index marks where a phrase may start by its first two bytes, so each
// phrase needs two, and no two phrases may share them.
constexpr bool phrases_have_own_first_pairs() {
    for (std::size_t i = 0; i < std::size(phrase_table); ++i) {
        if (phrase_table[i].size() < 2) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (phrase_table[i].substr(0, 2) == phrase_table[j].substr(0, 2)) return false;
    }
    return true;
}
}  // namespace detail
static_assert(std::size(phrase_table) == phrase_count, "a row of the phrase table without its name, or the reverse");
static_assert(detail::phrases_have_own_first_pairs(), "every phrase needs two bytes of its own to start with");

// ---- The structural index -----------------------------------------------

// The index's words: word w holds one bit for each of the word_bits bytes
// of the buffer from word_bits * w on, the first byte lowest.
using IndexWord = std::uint64_t;
inline constexpr std::size_t word_bits = 64;
inline constexpr std::size_t word_bytes = sizeof(IndexWord);
inline constexpr unsigned word_shift = 6;
static_assert(word_bits == 8 * word_bytes && std::size_t{1} << word_shift == word_bits);

// The words that index the first bytes bytes, and the word of position p.
constexpr std::size_t words_for(std::size_t bytes) { return (bytes + word_bits - 1) >> word_shift; }
constexpr std::size_t word_of(std::size_t p) { return p >> word_shift; }

enum byte_class : unsigned {
    line_end_class,         // LF
    name_end_class,         // the name separators
    description_end_class,  // the description separators
    // Then one class for each phrase: where its first two bytes stand.
    first_phrase_class,
    byte_class_count = first_phrase_class + static_cast<unsigned>(phrase_count),
};

constexpr byte_class class_of(phrase p) { return static_cast<byte_class>(unsigned{first_phrase_class} + unsigned{p}); }

// The bytes of each separator class, of which the kernels are made. The
// fields' classes are the field separators but the LF, the one that never
// stands inside a line.
inline constexpr SeparatorSet name_ends_in_line = name_separators.without('\n');
inline constexpr SeparatorSet description_ends_in_line = description_separators.without('\n');
inline constexpr const SeparatorSet* class_separators[first_phrase_class] = {
    &line_feed,
    &name_ends_in_line,
    &description_ends_in_line,
};

// The index of a buffer: for each class a bit set of IndexWords, each
// padded, as the scans below read a word past its last
// (over_read::index_window).
struct ByteClassIndex {
    IndexWord* bits[byte_class_count] = {};
};

// The bytes that end a line's text or the whole input (the text stream
// below).
inline constexpr char ctrl_z = '\x1A';
inline constexpr char stream_stops[] = {'\0', ctrl_z};

// A kernel makes the index words first_word up to end_word (not included)
// of every class, from the bytes of buffer that they stand for and
// over_read::kernel_pair bytes after them, and returns whether any of
// those bytes is one of stream_stops: the reader looks for them only in
// the blocks that hold one.
using ByteClassKernel = bool (*)(const char* buffer, std::size_t first_word, std::size_t end_word,
                                 const ByteClassIndex& index);

// The same a byte at a time, the kernel of processors without a vector
// one, and the reference that the vector kernels are tested against.
bool classify_bytes_portable(const char* buffer, std::size_t first_word, std::size_t end_word,
                             const ByteClassIndex& index);
// The vector kernels of this processor's file.
#if defined(__x86_64__) || defined(_M_X64)
bool classify_bytes_sse2(const char* buffer, std::size_t first_word, std::size_t end_word, const ByteClassIndex& index);
bool classify_bytes_avx2(const char* buffer, std::size_t first_word, std::size_t end_word, const ByteClassIndex& index);
#elif defined(__aarch64__)
bool classify_bytes_neon(const char* buffer, std::size_t first_word, std::size_t end_word, const ByteClassIndex& index);
#endif
// The kernel for this processor: the widest it has. Each reader asks once.
ByteClassKernel choose_byte_class_kernel();

// The bits of one class from position p on: bit i is position p + i, for i
// up to window_width - 1 at least (and beyond, a set bit is a member too).
// Most fields end in them. The words of p and the word after it are read.
inline constexpr std::size_t window_width = word_bits - 7;
inline IndexWord class_window(const IndexWord* bits, std::size_t p) {
    static_assert(sizeof(IndexWord) <= over_read::index_window);
    if constexpr (std::endian::native == std::endian::little) {
        // The words are one bit set in memory: a load at the byte that
        // holds p's bit holds window_width bits from p on.
        IndexWord window;
        std::memcpy(&window, reinterpret_cast<const unsigned char*>(bits) + p / 8, sizeof window);
        return window >> (p % 8);
    } else {
        const std::size_t word = word_of(p);
        const unsigned shift = p % word_bits;
        return (bits[word] >> shift) | ((bits[word + 1] << 1) << (word_bits - 1 - shift));
    }
}

namespace detail {
// The position of the lowest bit of a window from p that holds one, or to
// if that lies past it.
inline std::size_t first_in_window(std::size_t p, IndexWord window, std::size_t to) {
    const std::size_t at = p + static_cast<std::size_t>(std::countr_zero(window));
    return at < to ? at : to;
}
}  // namespace detail

// First position in [from, to) whose bit is set, or to if none, when the
// first window holds none: the rare case, out of line.
inline std::size_t find_byte_class_beyond(const IndexWord* bits, std::size_t from, std::size_t to) {
    for (std::size_t p = from; p < to; p += window_width) {
        const IndexWord window = class_window(bits, p);
        if (window != 0) return detail::first_in_window(p, window, to);
    }
    return to;
}

// First position in [from, to) whose bit is set in bits, or to if none.
// Positions count from the start of the buffer; from may be to, but no
// more than the bytes indexed. Bits past to may be anything.
inline std::size_t find_byte_class(const IndexWord* bits, std::size_t from, std::size_t to) {
    const IndexWord window = class_window(bits, from);
    if (window != 0) return detail::first_in_window(from, window, to);
    return from + window_width < to ? find_byte_class_beyond(bits, from + window_width, to) : to;
}

// ---- The DOS text stream ------------------------------------------------
//
// The rules that the listing is read by, all in one place:
//   - a Ctrl-Z ends the input, and nothing after it is read;
//   - a CR directly before an LF goes with the LF; a CR elsewhere stays;
//   - a NUL ends a line's text: the rest of that line is passed over, and
//     the next line begins after its LF as usual.
// And for the very start of the input, where an editor may have put a byte
// order mark:
//   - a UTF-8 mark (EF BB BF) is dropped;
//   - a UTF-16 mark (FF FE or FE FF) or a UTF-32 one (FF FE 00 00 or
//     00 00 FE FF) means that the listing is not 8-bit text, and nothing of
//     it is read;
//   - without a mark, a first line with a NUL at every other byte is most
//     likely UTF-16 text, as iconv -t UTF-16LE writes it: the listing is
//     read as ever, since a NUL in a line has its meaning, and the program
//     warns.
// The reader applies them to the bytes as they come, wherever its blocks
// begin and end.

// Text of 16 or 32 bits a character, which the reader refuses.
enum class wide_encoding { none, utf16, utf32 };

enum class start_mark {
    none,       // the input starts with its first line
    utf8,       // a UTF-8 mark, to be dropped
    utf16,      // a UTF-16 mark
    utf32,      // a UTF-32 mark
    undecided,  // the bytes so far may still be the start of a mark
};

struct ByteOrderMark {
    std::string_view bytes;
    start_mark kind;
};

inline constexpr std::string_view utf8_mark = "\xEF\xBB\xBF";

// The UTF-32 marks before the UTF-16 ones that begin them.
inline constexpr ByteOrderMark byte_order_marks[] = {
    {utf8_mark, start_mark::utf8},
    {std::string_view("\xFF\xFE\0\0", 4), start_mark::utf32},
    {std::string_view("\0\0\xFE\xFF", 4), start_mark::utf32},
    {"\xFF\xFE", start_mark::utf16},
    {"\xFE\xFF", start_mark::utf16},
};

// The mark that the input's first bytes, start, begin with; ended tells
// whether more bytes may follow them.
constexpr start_mark mark_at_start(std::string_view start, bool ended) {
    // Undecided while a longer mark may still come, so that FF FE is not
    // taken for UTF-16 before the bytes after it tell.
    if (!ended)
        for (const ByteOrderMark& mark : byte_order_marks)
            if (mark.bytes.size() > start.size() && mark.bytes.starts_with(start)) return start_mark::undecided;
    for (const ByteOrderMark& mark : byte_order_marks)
        if (start.starts_with(mark.bytes)) return mark.kind;
    return start_mark::none;
}

// UTF-16 text without a mark, by the byte order that its NULs tell.
enum class unmarked_utf16 { none, little_endian, big_endian };

// Whether the first line, as far as start holds it, looks like UTF-16
// text: of at least four bytes, a NUL at each odd place (little-endian) or
// each even one (big-endian), and a byte that is not NUL between them.
constexpr unmarked_utf16 unmarked_utf16_at_start(std::string_view start) {
    // Not substr, whose throw the DOS build has no runtime for.
    const std::size_t lf = start.find('\n');
    const std::string_view line(start.data(), lf == std::string_view::npos ? start.size() : lf);
    if (line.size() < 4) return unmarked_utf16::none;
    for (const std::size_t nul_place : {1, 0}) {
        bool nuls = true, text = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i % 2 == nul_place) nuls = nuls && line[i] == '\0';
            else text = text || line[i] != '\0';
        }
        if (nuls && text) return nul_place == 1 ? unmarked_utf16::little_endian : unmarked_utf16::big_endian;
    }
    return unmarked_utf16::none;
}

// The end of the text of the line from start to stop in buffer, stop being
// its LF (ended_by_lf) or the end of the input; nul is the first NUL at or
// after start, or no_position.
inline std::size_t line_text_end(const char* buffer, std::size_t start, std::size_t stop, bool ended_by_lf,
                                 std::size_t nul) {
    if (ended_by_lf && stop > start && buffer[stop - 1] == '\r') --stop;
    return nul < stop ? nul : stop;
}

// ---- Lines and the reader -----------------------------------------------

class LineReader;
struct SymbolLine;

// A line as the reader hands it out: its text, without the line end, in the
// reader's buffer, with the reader's index of it. Valid until the next read.
class Line {
public:
    std::string_view text() const { return {base_ + start_, stop_ - start_}; }
    // The buffer is padded after every line.
    PaddedText padded_text() const { return PaddedText::assume_padded(text()); }
    // Whether p may stand anywhere in the line: false means that it does
    // not, true that its first two bytes do. A quick test before the line
    // is split.
    bool may_hold(phrase p) const { return find_byte_class(index_->bits[class_of(p)], start_, stop_) < stop_; }

private:
    friend class LineReader;
    friend SymbolLine split_symbol_line(const Line& line);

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
    explicit LineReader(InputSource source, std::size_t block_size = default_block_size);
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
    ByteClassKernel kernel_;
    PaddedBuffer buffer_;                          // a whole number of index words
    PaddedBuffer index_words_[byte_class_count];  // the words of index_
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

// The first NUL in buffer from from up to to, or no_position.
inline std::size_t find_nul(const char* buffer, std::size_t from, std::size_t to) {
    const void* nul = std::memchr(buffer + from, '\0', to - from);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - buffer) : no_position;
}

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
