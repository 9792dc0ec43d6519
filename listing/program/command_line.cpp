/*
 * Makes the command-line templates for the running system and joins them to real streams: show()
 * sends help or version through a RecordWriter and turns its error into the exit status, while the
 * warning gathers its facts first, then builds one Message and reports it.
 */
#include "program/command_line.h"

#include "program/command_line_steps.h"
#include "program/run_result.h"

namespace listing {

// Anything but show_version gets the help, so run_filter must be handled before the call, as
// filter_main does.
int show(const ProgramText& program, command what) {
    platform::prepare_standard_streams();
    RecordWriter out(platform::standard_output(), false);
    if (what == command::show_version)
        write_version<platform::this_system>(out, program);
    else
        write_help<platform::this_system>(out, program);
    // Flush comes before error() is read, so that a failure in this last write still reaches the
    // exit status.
    out.flush();
    RunResult result;
    result.write_error = out.error();
    return report_outcome(program.command(), result);
}

void warn_of_ignored_arguments(const ProgramText& program, int argc, char** argv) {
    // With this return, describe_ignored_arguments cannot give false below, so its result is not
    // checked.
    if (argc <= 1) return;
    // The file is probed only for a lone argument: with two, argc is 3 and the first fact is false
    // without a probe.
    const ArgumentFacts facts{argc == 2 && platform::names_readable_file(argv[1]),
                              platform::standard_input_is_console()};
    Message message(platform::this_system, program.command());
    describe_ignored_arguments<platform::this_system>(message, program, argc, argv, facts);
    report(message);
}

// This system's steps; the tests make every system's from the header.
template command read_command_line<platform::this_system>(int, char**);
template void write_help<platform::this_system>(RecordWriter&, const ProgramText&);
template void write_version<platform::this_system>(RecordWriter&, const ProgramText&);
template bool describe_ignored_arguments<platform::this_system>(Message&, const ProgramText&, int, char**,
                                                                const ArgumentFacts&);

}  // namespace listing
