// The message on ignored arguments, by a system's rules (command_line.h).
#pragma once

#include <string_view>

#include "program/command_line.h"
#include "program/message.h"
#include "program/options.h"
#include "program/shell_quoting.h"

namespace listing {

template <const System& system>
bool describe_ignored_arguments(Message& message, const ProgramText& program, int argc, char** argv,
                                const ArgumentFacts& facts) {
    using namespace steps;
    if (argc <= 1) return false;
    message.add("arguments ignored; the listing is read from standard input");
    // A lone argument that names a file: the form that reads it, as one
    // piece, when the message holds all of it.
    const std::string_view argument = argv[1];
    if (argc == 2 && facts.lone_argument_names_a_file && !is_switch<system>(argument) &&
        shell_keeps_name<system>(argument)) {
        const std::size_t plain = message.size();
        message.add(": ");
        message.begin_whole_piece();
        message.add(program.command(system)).add(" < ");
        add_quoted<system>(message, argument);
        message.end_whole_piece();
        if (!message.nothing_dropped()) message.shorten_to(plain);
    }
    if (facts.input_is_console) {
        message.add("; it is read from the keyboard now: end it with ");
        message.begin_whole_piece();
        message.add(system.end_of_typed_input);
        message.end_whole_piece();
    }
    return true;
}

}  // namespace listing
