// Padded memory: texts that may be read a little past their end, so that the
// hot path can copy, compare and read numbers in whole words, with no call and
// no branch on a text's length. Every read past the end of a text or of the
// index, and how far it reaches at most, is in over_read; each reads bytes
// that something wrote, so that no branch is on memory that nothing wrote:
// after a line stand later lines or the sentinel bytes that a read puts after
// each block; the one index word past the last that a kernel wrote, the
// farthest that a scan reads (index_window), is set to zero by the reader
// after each block; a copied text and the tests' texts are padded by
// PaddedBuffer.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace listing {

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
// the index, as many as the farthest read above takes, rounded up to a
// whole 8-byte word, so that the index's words, which follow the buffer's
// margin in the reader's one block (reader_memory.h), stay aligned.
inline constexpr std::size_t read_margin = [] {
    std::size_t most = 0;
    for (std::size_t reach : {over_read::fixed_copy, over_read::number_word, over_read::kernel_pair,
                              over_read::first_byte, over_read::index_window})
        most = reach > most ? reach : most;
    return (most + 7) / 8 * 8;
}();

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
    // How long what it holds lives: as the reader's memory, or from line to
    // line, as what a filter keeps, which may come from elsewhere than the
    // reader's memory (platform.h, reallocate_long_lived).
    enum class lifetime { reader, long_lived };
    explicit PaddedBuffer(lifetime held = lifetime::reader) : long_lived_(held == lifetime::long_lived) {}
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
    bool long_lived_;
};

namespace detail {
// What an empty text points to: padding and nothing else.
inline constexpr char no_text[read_margin] = {};
}  // namespace detail

// A text that outlives the line it was copied from, such as the segment
// name that a rule keeps for the lines after its Segment line: kept padded,
// so that the writer copies it as fast as a text of the line.
class OwnedText {
public:
    // Replaces the text with a copy of text. False, and the text is empty,
    // if memory for it could not be had.
    bool assign(std::string_view text);

    PaddedText text() const {
        return PaddedText::assume_padded(size_ == 0 ? std::string_view(detail::no_text, 0)
                                                    : std::string_view(bytes_.data(), size_));
    }
    bool empty() const { return size_ == 0; }

private:
    // Long-lived: on MS-DOS it comes from the other end of the heap, out of
    // the way of the reader's block, which then grows in place. It grows to
    // the longest text, no further.
    PaddedBuffer bytes_{PaddedBuffer::lifetime::long_lived};
    std::size_t size_ = 0;
};

}  // namespace listing
