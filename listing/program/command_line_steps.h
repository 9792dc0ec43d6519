// The steps of the command line (command_line.h), as templates on a
// system's table. A program makes them for its own system alone
// (command_line.cpp), so that it carries no other system's texts; the
// tests include this header to make them for every system.
#pragma once

#include <initializer_list>

#include "program/command_line.h"
#include "version.h"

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

// Whether the build made the text pages that Windows and DOS have for a
// manual (without groff it makes none, and the zip holds none).
#if defined(LISTING_NO_TEXT_PAGES)
inline constexpr bool text_pages_built = false;
#else
inline constexpr bool text_pages_built = true;
#endif

inline constexpr std::string_view exit_status =
    "Exit status: 0 when the listing was read to its end (or to a Ctrl-Z) and the\n"
    "table written; 1 after a read error, a write error, when memory ran out or\n"
    "when the listing is UTF-16 or UTF-32 text.\n";

inline constexpr std::string_view version_text =
    LISTING_COPYRIGHT "\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// One line of pieces. Not inlined: the writer's inlined record for each
// line of the help would make the DOS programs larger by a kilobyte.
[[gnu::noinline]] inline void write_line(RecordWriter& out, std::initializer_list<std::string_view> pieces) {
    char line[128];
    std::size_t n = 0;
    for (std::string_view piece : pieces)
        for (char c : piece)
            if (n < sizeof line) line[n++] = c;
    out.write_record(std::string_view(line, n));
}

// Line by line, so that each ends in the platform's line end.
inline void write_lines(RecordWriter& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end;
        out.write_record(std::string_view(text.data(), length));
        text.remove_prefix(length == text.size() ? length : length + 1);
    }
}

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

template <const System& system>
void write_help(RecordWriter& out, const ProgramText& program) {
    using namespace steps;
    const std::string_view name = program.command(system);
    write_line(out, {"Usage: ", name, " < LISTING > TABLE"});
    write_line(out, {"  or: ", name, " ", system.help_forms, " | --version"});
    write_lines(out, program.summary);
    write_line(out, {});
    write_lines(out, system.help_options);
    write_line(out, {});
    write_lines(out, exit_status);
    if constexpr (system.text_page_suffix.empty()) {
        write_line(out, {});
        write_line(out, {"Full documentation: man ", name});
    } else if constexpr (text_pages_built) {
        write_line(out, {});
        write_line(out, {"Full documentation: ", name, system.text_page_suffix, ", beside ", name,
                         system.program_suffix});
    }
}

template <const System& system>
void write_version(RecordWriter& out, const ProgramText& program) {
    using namespace steps;
    write_line(out, {program.command(system), " (listing filters) " LISTING_VERSION});
    write_lines(out, version_text);
}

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
