// The body of each program's main: the filter between standard input and
// standard output, and the exit status from how that went.
#pragma once

#include "filter_loop.h"
#include "platform.h"

namespace listing {

template <class Filter>
int filter_main(const char* tool) {
    platform::prepare_standard_streams();
    LineReader reader(platform::standard_input(), LineReader::default_block_size, true);
    RecordWriter out(platform::standard_output(), platform::standard_output_is_terminal());
    Filter filter;
    return report_outcome(tool, run_filter(reader, out, filter));
}

}  // namespace listing
