/*
 * Answers a lone help or version request, and warns on standard error about arguments that a
 * filter run ignores. read_command_line comes first, and its result decides the rest: show for the
 * two texts, or warn_of_ignored_arguments before the filter reads. show sends its lines through a
 * RecordWriter and lets report_outcome turn a write error into the exit status. No state is kept
 * between the calls.
 */
#include "program/command_line.h"

#include <initializer_list>

#include "output/record_writer.h"
#include "program/run_result.h"
#include "version.h"

namespace listing {
namespace {

// A DOS switch: "/" and a word.
bool is_switch(std::string_view argument) { return platform::dos_switches && argument.starts_with('/'); }

bool is_help_switch(std::string_view argument) {
    // Tested apart from the other switches, since it hangs on a platform constant of its own.
    if (platform::slash_question_is_help && argument == "/?") return true;
    if (!is_switch(argument)) return false;
    argument.remove_prefix(1);
    constexpr std::string_view help = "HELP";
    // A bare "/" is no request for help, and the upper bound keeps help[i] in range below.
    if (argument.empty() || argument.size() > help.size()) return false;
    // Clearing bit 0x20 folds case: 'h' (0x68) becomes 'H' (0x48), and no other byte but 'H'
    // itself gives that value.
    for (std::size_t i = 0; i < argument.size(); ++i)
        if ((argument[i] & ~0x20) != help[i]) return false;
    // The loop accepts any prefix of the word, so "/he" gets this far; only lengths 1 and 4 count.
    return argument.size() == 1 || argument.size() == help.size();
}

constexpr std::string_view options =
#if defined(LISTING_MSDOS)
    "  /?         show this help and exit\n"
    "  --version  show the version and exit\n"
#else
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
#endif
    ;

constexpr std::string_view exit_status =
    "Exit status: 0 when the listing was read to its end (or to a Ctrl-Z) and the\n"
    "table written; 1 after a read error, a write error, when memory ran out or\n"
    "when the listing is UTF-16 or UTF-32 text.\n";

constexpr std::string_view version_text =
    "Copyright (C) 2026 the listing filters authors\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// One line of pieces. Not inlined: the writer's inlined record for each
// line of the help would make the DOS programs larger by a kilobyte.
[[gnu::noinline]] void write_line(RecordWriter& out, std::initializer_list<std::string_view> pieces) {
    // What goes past 128 bytes is dropped silently, so a longer line needs a larger buffer. With
    // no pieces, n stays 0 and an empty record gives a blank line.
    char line[128];
    std::size_t n = 0;
    for (std::string_view piece : pieces)
        for (char c : piece)
            if (n < sizeof line) line[n++] = c;
    out.write_record(std::string_view(line, n));
}

// Line by line, so that each ends in the platform's line end.
void write_lines(RecordWriter& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end;
        out.write_record(std::string_view(text.data(), length));
        // The LF is skipped only if there was one, as removing more than the view holds is
        // undefined. "a\nb" gives "a", then "b"; an LF at the very end adds no empty record.
        text.remove_prefix(length == text.size() ? length : length + 1);
    }
}

}  // namespace

command read_command_line(int argc, char** argv) {
    // argv[0] is counted, so 2 means one argument; "--help x" runs the filter.
    if (argc == 2) {
        const std::string_view argument = argv[1];
        if (argument == "--help" || is_help_switch(argument)) return command::show_help;
        if (argument == "--version") return command::show_version;
    }
    return command::run_filter;
}

int show(const ProgramText& program, command what) {
    platform::prepare_standard_streams();
    RecordWriter out(platform::standard_output(), false);
    const std::string_view name = program.command();
    if (what == command::show_version) {
        write_line(out, {name, " (listing filters) " LISTING_VERSION});
        write_lines(out, version_text);
    } else {
        write_line(out, {"Usage: ", name, " < LISTING > TABLE"});
        write_line(out, {"  or: ", name, " ", platform::help_switch, " | --version"});
        write_lines(out, program.summary);
        write_line(out, {});
        write_lines(out, options);
        write_line(out, {});
        write_lines(out, exit_status);
        write_line(out, {});
        if (platform::manual_is_text_page)
            write_line(out, {"Full documentation: ", name, platform::text_page_suffix, ", beside ", name,
                             platform::program_suffix});
        else
            write_line(out, {"Full documentation: man ", name});
    }
    // Flushed before error() is read, so that a failure of the last write still reaches the exit
    // status.
    out.flush();
    // The other fields keep their defaults, so only a write error can make the status 1.
    RunResult result;
    result.write_error = out.error();
    return report_outcome(name, result);
}

void warn_of_ignored_arguments(const ProgramText& program, int argc, char** argv) {
    if (argc <= 1) return;
    // An argument that may name the listing: the form that reads it.
    const std::string_view argument = argv[1];
    // The emptiness test guards argument[0]. A lone "a.lst" is shown after " < "; "-x", an empty
    // argument or two arguments get the plain message.
    if (argc == 2 && !argument.empty() && argument[0] != '-' && !is_switch(argument))
        report(program.command(), {"arguments ignored; the listing is read from standard input: ", program.command(),
                                   " < ", argument});
    else
        report(program.command(), {"arguments ignored; the listing is read from standard input"});
}

}  // namespace listing
