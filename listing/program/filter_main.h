// The body of each program's main: a lone --help or --version answered,
// else the filter between standard input and standard output, and the exit
// status from how that went.
#pragma once

#include "output/record_writer.h"
#include "platform/platform.h"
#include "program/command_line.h"
#include "program/run_filter.h"
#include "program/run_result.h"
#include "read/line_reader.h"

namespace listing {

template <Filter F>
int filter_main(const ProgramText& program, int argc, char** argv) {
    const command what = read_command_line(argc, argv);
    if (what != command::run_filter) return show(program, what);
    warn_of_ignored_arguments(program, argc, argv);
    platform::prepare_standard_streams();
    LineReader reader(platform::standard_input());
    RecordWriter out(platform::standard_output(), platform::standard_output_is_terminal());
    F filter;
    return report_outcome(program.command(), run_filter(reader, out, filter));
}

}  // namespace listing
