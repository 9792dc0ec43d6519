#include "program/message.h"

#include "platform/platform.h"

namespace listing {

Message::Message(const System& system, std::string_view tool) : system_(system) {
    add(tool);
    add(": ");
}

Message& Message::add(std::string_view text) {
    for (char c : text) {
        if (size_ == capacity) {
            cut_ = true;
            break;
        }
        text_[size_++] = c;
    }
    return *this;
}

void Message::begin_whole_piece() {
    if (whole_pieces_ == most_whole_pieces) return;
    whole_from_[whole_pieces_] = size_;
    whole_to_[whole_pieces_] = size_;
}

void Message::end_whole_piece() {
    if (whole_pieces_ == most_whole_pieces) return;
    whole_to_[whole_pieces_++] = size_;
}

void Message::shorten_to(std::size_t size) {
    if (size >= size_) return;
    size_ = size;
    cut_ = false;
    while (whole_pieces_ > 0 && whole_from_[whole_pieces_ - 1] >= size_) --whole_pieces_;
    if (whole_pieces_ > 0 && whole_to_[whole_pieces_ - 1] > size_) whole_to_[whole_pieces_ - 1] = size_;
}

bool Message::inside_whole_piece(std::size_t at) const {
    for (std::size_t i = 0; i < whole_pieces_; ++i)
        if (whole_from_[i] <= at && at < whole_to_[i]) return true;
    return false;
}

// The last blank that ends a line of at most the width from `from`, or
// size_ if there is none.
std::size_t Message::break_after(std::size_t from, bool keep_whole_pieces) const {
    for (std::size_t at = from + system_.message_width; at > from; --at)
        if (text_[at] == ' ' && !(keep_whole_pieces && inside_whole_piece(at))) return at;
    return size_;
}

std::string_view Message::lines() {
    std::size_t n = 0;
    const auto append = [&](std::string_view piece) {
        for (char c : piece)
            if (n < sizeof lines_) lines_[n++] = c;
    };
    const std::size_t width = system_.message_width;
    std::size_t from = 0;
    while (width != 0 && size_ - from > width) {
        std::size_t end = break_after(from, true);
        if (end == size_) end = break_after(from, false);
        // A word wider than a line is broken where the line is full.
        const std::size_t next = end == size_ ? from + width : end + 1;
        if (end == size_) end = from + width;
        append({text_ + from, end - from});
        append(system_.line_end);
        from = next;
    }
    append({text_ + from, size_ - from});
    append(system_.line_end);
    return {lines_, n};
}

void report(Message& message) {
    // One write per message, so that messages of processes sharing a
    // terminal do not interleave within a line.
    platform::write_standard_error(message.lines());
}

void report(std::string_view tool, std::initializer_list<std::string_view> pieces) {
    Message message(platform::this_system, tool);
    for (std::string_view piece : pieces) message.add(piece);
    report(message);
}

}  // namespace listing
