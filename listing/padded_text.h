// Texts that may be read a little past their end, so that the hot path can
// copy, compare and read numbers in whole words, with no call and no branch
// on a text's length. The bytes after a padded text exist; their values
// never matter.
#pragma once

#include <cstddef>
#include <string_view>

namespace listing {

// Every read past the end of a text or of the reader's index, and how far
// it reaches at most. Each reads defined bytes, so that a branch on what
// it read is never on memory that nothing wrote: after a line stand later
// lines or the filler that read_block puts after each block; the one
// index word past the last that a kernel wrote, the farthest that a scan
// reads (index_window), is set to zero by the reader after each block, as
// the words after its old end that the index's growth adds hold nothing
// yet; a copied text and the tests' texts are padded by PaddedBuffer.
namespace reach {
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
}  // namespace reach

// The readable bytes after every padded text and after the index.
inline constexpr std::size_t read_margin = 32;
static_assert(reach::fixed_copy <= read_margin);
static_assert(reach::number_word <= read_margin);
static_assert(reach::kernel_pair <= read_margin);
static_assert(reach::first_byte <= read_margin);
static_assert(reach::index_window <= read_margin);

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

}  // namespace listing
