// The body of each program's main: a lone --help or --version answered,
// else the filter between standard input and standard output, and the exit
// status from how that went.
#pragma once

#include "command_line.h"
#include "line_reader.h"
#include "platform.h"
#include "record_writer.h"
#include "run_filter.h"
#include "run_result.h"

namespace listing {

template <Filter F>
int filter_main(const ProgramText& program, int argc, char** argv) {
    const command what = read_command_line(argc, argv);
    if (what != command::run_filter) return show(program, what);
    warn_of_ignored_arguments(program, argc, argv);
    platform::prepare_standard_streams();
    LineReader reader(platform::standard_input(), reader_options<F>());
    RecordWriter out(platform::standard_output(), platform::standard_output_is_terminal());
    F filter;
    return report_outcome(program.command(), run_filter(reader, out, filter));
}

}  // namespace listing
