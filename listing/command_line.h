// The command line of a filter program. The listing design takes no
// arguments and ignores any; as long-standing Unix tools do for programs
// whose arguments are ignored, a lone --help or --version is answered, and
// anything else is ignored with a word on standard error.
#pragma once

#include <string_view>

namespace listing {

// What the program says of itself.
struct ProgramText {
    const char* name;          // "entrylist", as the messages call it
    std::string_view dos_name;  // "ENTRYLST": its name on MS-DOS, of at most eight characters
    std::string_view help;     // the --help text but its last line, lines ending in "\n"
};

enum class command { run_filter, show_help, show_version };

// --help and --version count only as the only argument.
command read_command_line(int argc, char** argv);

// Writes the --help text and where the full documentation is, or the
// --version text, on standard output; the exit status.
int show(const ProgramText& program, command what);

// Writes "<name>: arguments ignored; ..." on standard error if there are
// arguments; for one that may name the listing, with the form that reads it.
void warn_of_ignored_arguments(const ProgramText& program, int argc, char** argv);

}  // namespace listing
