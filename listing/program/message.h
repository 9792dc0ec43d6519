// A message of a program for its user, "tool: " and the text, set in lines
// as the system's screen wants them: on MS-DOS no line is wider than 79
// columns, broken at blanks, and a piece that the user may type, such as a
// command, is kept on one line where it fits.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/system.h"

namespace listing {

class Message {
public:
    // The most characters that a message holds, its line ends aside.
    static constexpr std::size_t capacity = 512;

    Message(const System& system, std::string_view tool);

    // Adds text, which may be broken at any blank.
    Message& add(std::string_view text);
    // What is added between these two is broken only where it is wider
    // than a line.
    void begin_whole_piece();
    void end_whole_piece();

    // Whether all that was added is held: past the capacity the rest is
    // dropped. The size so far, and the message as it was at such a size.
    bool nothing_dropped() const { return !cut_; }
    std::size_t size() const { return size_; }
    void shorten_to(std::size_t size);

    // The message in lines, each ending in the system's line end. Valid
    // as long as the message.
    std::string_view lines();

private:
    // Where the line from `from` is best broken: the blank to drop, or, if
    // none is found, the place to break without one.
    std::size_t break_after(std::size_t from, bool keep_whole_pieces) const;
    bool inside_whole_piece(std::size_t at) const;

    const System& system_;
    char text_[capacity];
    std::size_t size_ = 0;
    bool cut_ = false;
    // The whole pieces, as [from, to) in text_.
    static constexpr std::size_t most_whole_pieces = 4;
    std::size_t whole_from_[most_whole_pieces] = {};
    std::size_t whole_to_[most_whole_pieces] = {};
    std::size_t whole_pieces_ = 0;
    // The lines: each break adds at most a line end, and two lines hold
    // more than a line's width together.
    char lines_[capacity + capacity / 16 + 8];
};

// Writes a message on standard error, in one write.
void report(Message& message);
// Writes "tool: " and the pieces as one message on standard error.
void report(std::string_view tool, std::initializer_list<std::string_view> pieces);

}  // namespace listing
