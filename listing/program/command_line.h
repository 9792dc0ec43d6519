// The command line of a filter program. The listing design takes no
// arguments and ignores any; as long-standing Unix tools do for programs
// whose arguments are ignored, a lone --help or --version is answered, and
// anything else is ignored with a message on standard error. On Windows
// /? is help too, and on MS-DOS, where an argument that begins with "/" is
// a switch, /?, /H and /HELP are help, and the long options count in any
// case. Each step takes the table of the system whose rules it follows.
#pragma once

#include <string_view>

#include "output/record_writer.h"
#include "platform/platform.h"
#include "program/message.h"

namespace listing {

// What the program says of itself.
struct ProgramText {
    std::string_view name;      // "entrylist"
    std::string_view dos_name;  // "ENTRYLST": its name on MS-DOS, of at most eight characters
    // The help's paragraph on what the program writes, lines ending in "\n".
    std::string_view summary;

    // What a user types to run it, which its messages begin with.
    std::string_view command(const System& system = platform::this_system) const {
        return system.short_names ? dos_name : name;
    }
};

enum class command { run_filter, show_help, show_version };

// Each of the steps below is a template on a system's table, defined in
// command_line_steps.h: a program makes only its own system's, folded to
// its settings (command_line.cpp), and the tests make every system's.

// Help and --version count only as the only argument.
template <const System& system>
command read_command_line(int argc, char** argv);

// The help, with where the full documentation is, and the version text.
template <const System& system>
void write_help(RecordWriter& out, const ProgramText& program);
template <const System& system>
void write_version(RecordWriter& out, const ProgramText& program);

// Writes the help or the version on standard output; the exit status.
int show(const ProgramText& program, command what);

// What is known of the arguments and of standard input where the message
// on ignored arguments is made.
struct ArgumentFacts {
    bool lone_argument_names_a_file;  // the only argument names a file that can be read
    bool input_is_console;            // standard input is the console, or a terminal
};

// The message on ignored arguments: that they are ignored; for a lone
// argument that names a file, the form that reads it; and when standard
// input is the console, that the listing is now typed there and how to end
// it. False when there are no arguments.
template <const System& system>
bool describe_ignored_arguments(Message& message, const ProgramText& program, int argc, char** argv,
                                const ArgumentFacts& facts);

// Writes that message on standard error if there are arguments.
void warn_of_ignored_arguments(const ProgramText& program, int argc, char** argv);

}  // namespace listing
