// The command line of a filter program. The listing design takes no
// arguments and ignores any; as long-standing Unix tools do for programs
// whose arguments are ignored, a lone --help or --version is answered, and
// anything else is ignored with a word on standard error. On MS-DOS, where
// an argument that begins with "/" is a switch, /?, /H and /HELP are help.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace listing {

// What the program says of itself.
struct ProgramText {
    std::string_view name;      // "entrylist"
    std::string_view dos_name;  // "ENTRYLST": its name on MS-DOS, of at most eight characters
    // The help's paragraph on what the program writes, lines ending in "\n".
    std::string_view summary;

    // What a user types to run it here, which its messages begin with.
    std::string_view command() const { return platform::dos_names ? dos_name : name; }
};

enum class command { run_filter, show_help, show_version };

// Help and --version count only as the only argument.
command read_command_line(int argc, char** argv);

// Writes the help, with where the full documentation is, or the version
// text, on standard output; the exit status.
int show(const ProgramText& program, command what);

// Writes "<name>: arguments ignored; ..." on standard error if there are
// arguments; for one that may name the listing, with the form that reads it.
void warn_of_ignored_arguments(const ProgramText& program, int argc, char** argv);

}  // namespace listing
