// Texts that may be read a little past their end. The writer copies a short
// text in one fixed-size piece, and the number reader takes its digits a
// word at a time; both read beyond the text they are given. A PaddedText
// promises that those bytes exist (their values never matter).
#pragma once

#include <cstddef>
#include <string_view>

namespace listing {

// How many bytes behind the end of a padded text may be read. It is the
// widest of the reads past a text: the writer's fixed-size copy of a short
// text, which reads this many bytes from the text's start (the writer and
// the number reader each hold themselves to it with a static_assert). The
// line reader's buffer and OwnedText allocate this much behind their bytes.
inline constexpr std::size_t read_margin = 32;

class PaddedText {
public:
    constexpr PaddedText() = default;

    // For the owners of padded memory only: text must be followed by
    // read_margin readable bytes.
    static constexpr PaddedText assume_padded(std::string_view text) { return PaddedText(text); }

    constexpr std::string_view view() const { return text_; }
    constexpr const char* data() const { return text_.data(); }
    constexpr std::size_t size() const { return text_.size(); }
    constexpr bool empty() const { return text_.empty(); }

    // The part from pos (at most size()) on, or the first count bytes: the
    // same padding holds behind them.
    constexpr PaddedText from(std::size_t pos) const { return PaddedText({text_.data() + pos, text_.size() - pos}); }
    constexpr PaddedText first(std::size_t count) const { return PaddedText({text_.data(), count}); }

private:
    constexpr explicit PaddedText(std::string_view text) : text_(text) {}
    std::string_view text_;
};

}  // namespace listing
