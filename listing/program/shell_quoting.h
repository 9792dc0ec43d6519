// A file's name as a system's shell must be given it to read it as one
// name: a POSIX shell's single quotes, cmd's double quotes, DOS as it is;
// and the names that cmd cannot be given at all.
#pragma once

#include <string_view>

#include "program/command_line.h"
#include "program/message.h"

namespace listing {
namespace steps {

// Whether a POSIX shell takes the byte as part of a word, unquoted.
inline bool plain_for_posix(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_./+,:=@%-").find(c) != std::string_view::npos;
}

// Whether cmd takes the byte as part of a word, unquoted.
inline bool plain_for_cmd(char c) {
    return static_cast<unsigned char>(c) > ' ' && std::string_view("&()[]{}^=;!'+,`~%<>|").find(c) == std::string_view::npos;
}

// Whether the system's shell can be given the name as it is: cmd expands
// %NAME% even inside quotes, and has no quoting that stops it.
template <const System& system>
bool shell_keeps_name(std::string_view argument) {
    return system.quoting != shell_quoting::windows || argument.find('%') == std::string_view::npos;
}

// Adds the argument as the system's shell needs it to read it as one file name.
template <const System& system>
void add_quoted(Message& message, std::string_view argument) {
    bool plain = true;
    if constexpr (system.quoting != shell_quoting::none)
        for (char c : argument)
            plain = plain && (system.quoting == shell_quoting::posix ? plain_for_posix(c) : plain_for_cmd(c));
    if (plain) {
        message.add(argument);
    } else if constexpr (system.quoting == shell_quoting::windows) {
        message.add("\"").add(argument).add("\"");
    } else {
        message.add("'");
        for (std::size_t at = 0; at < argument.size();) {
            const std::size_t quote = argument.find('\'', at);
            const std::size_t end = quote == std::string_view::npos ? argument.size() : quote;
            message.add({argument.data() + at, end - at});
            if (end == argument.size()) break;
            message.add("'\\''");
            at = end + 1;
        }
        message.add("'");
    }
}

}  // namespace steps

}  // namespace listing
