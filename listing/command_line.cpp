/*
 * Sorts the arguments into a request for text or a normal run, and writes the text or the warning
 * that follows. The text goes through a RecordWriter on standard output, and a failed write shows
 * in the returned status. The warning goes through report and leaves the run itself alone.
 */
#include "command_line.h"

#include "platform.h"
#include "record_writer.h"
#include "run_result.h"
#include "version.h"

namespace listing {
namespace {

// What a user types to run the program here.
std::string_view command_name(const ProgramText& program) {
    return platform::dos_names ? program.dos_name : std::string_view(program.name);
}

}  // namespace

command read_command_line(int argc, char** argv) {
    // With a second argument even --help is ignored and the filter runs.
    if (argc == 2) {
        const std::string_view argument = argv[1];
        if (argument == "--help" || argument == platform::help_switch) return command::show_help;
        if (argument == "--version") return command::show_version;
    }
    return command::run_filter;
}

int show(const ProgramText& program, command what) {
    platform::prepare_standard_streams();
    RecordWriter out(platform::standard_output(), false);
    std::string_view text = program.help;
    if (what == command::show_version) {
        out.write_record(std::string_view(program.name), std::string_view(" (listing filters) " LISTING_VERSION));
        text = "Copyright (C) 2026 the listing filters authors\n"
               "License MIT: <https://opensource.org/licenses/MIT>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n";
    }
    // Line by line, so that each ends in the platform's line end.
    while (!text.empty()) {
        // Takes one line per pass. "a\nb" gives "a" and drops two bytes, then finds no "\n", gives
        // "b" and drops one. A final "\n" goes with its line, so no empty record follows it.
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end;
        out.write_record(std::string_view(text.data(), length));
        text.remove_prefix(length == text.size() ? length : length + 1);
    }
    if (what == command::show_help) {
        if (platform::manual_is_text_page)
            out.write_record(std::string_view("Full documentation: "), command_name(program), platform::text_page_suffix,
                             std::string_view(", beside "), command_name(program), platform::program_suffix);
        else
            out.write_record(std::string_view("Full documentation: man "), std::string_view(program.name));
    }
    // Flushed before error() is read, so that a failure to write the last buffered bytes still
    // counts.
    out.flush();
    RunResult result;
    result.write_error = out.error();
    return report_outcome(program.name, result);
}

void warn_of_ignored_arguments(const ProgramText& program, int argc, char** argv) {
    if (argc <= 1) return;
    // An argument that may name the listing: the form that reads it.
    const std::string_view argument = argv[1];
    // Only a lone argument that is neither empty nor an option is echoed: "entrylist list.txt" is
    // answered with "entrylist < list.txt", under the DOS name where those are used. The empty
    // test must precede the look at argument[0].
    if (argc == 2 && !argument.empty() && argument[0] != '-')
        report(program.name, {"arguments ignored; the listing is read from standard input: ", command_name(program), " < ",
                              argument});
    else
        report(program.name, {"arguments ignored; the listing is read from standard input"});
}

}  // namespace listing
