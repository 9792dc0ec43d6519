// Which arguments ask for help or the version, by a system's rules: the
// long options, in any case where the system allows, and its switches
// (/? on Windows and DOS, /H and /HELP on DOS).
#pragma once

#include <string_view>

#include "program/command_line.h"

namespace listing {
namespace steps {

// Whether the argument is the option, in any case where the system allows.
template <const System& system>
bool is_option(std::string_view argument, std::string_view option) {
    if (argument.size() != option.size()) return false;
    for (std::size_t i = 0; i < option.size(); ++i) {
        const char c = system.options_in_any_case && argument[i] >= 'A' && argument[i] <= 'Z'
                           ? static_cast<char>(argument[i] - 'A' + 'a')
                           : argument[i];
        if (c != option[i]) return false;
    }
    return true;
}

// A DOS switch: "/" and a word.
template <const System& system>
bool is_switch(std::string_view argument) {
    return system.slash_starts_a_switch && argument.starts_with('/');
}

// /?, and on DOS /H and /HELP in any case.
template <const System& system>
bool is_help_switch(std::string_view argument) {
    if (system.slash_question_is_help && argument == "/?") return true;
    if (!is_switch<system>(argument)) return false;
    argument.remove_prefix(1);
    constexpr std::string_view help = "HELP";
    if (argument.size() != 1 && argument.size() != help.size()) return false;
    for (std::size_t i = 0; i < argument.size(); ++i)
        if ((argument[i] & ~0x20) != help[i]) return false;
    return true;
}

}  // namespace steps

template <const System& system>
command read_command_line(int argc, char** argv) {
    using namespace steps;
    if (argc == 2) {
        const std::string_view argument = argv[1];
        if (is_option<system>(argument, "--help") || is_help_switch<system>(argument)) return command::show_help;
        if (is_option<system>(argument, "--version")) return command::show_version;
    }
    return command::run_filter;
}

}  // namespace listing
