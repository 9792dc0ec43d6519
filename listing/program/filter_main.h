// The body of each program's main: a lone --help or --version answered,
// else the filter between standard input and standard output, and the exit
// status from how that went.
#pragma once

#include "output/record_writer.h"
#include "platform/platform.h"
#include "program/command_line.h"
#include "program/run_filter.h"
#include "program/run_result.h"
#include "read/index_kernels.h"
#include "read/line_reader.h"
#if defined(LISTING_MSDOS)
#include "platform/dos_heap.h"
#include "program/least_heap.h"
#endif

namespace listing {

// The run, in a frame of its own, so that the reader and the writer are
// gone when the outcome is reported.
template <Filter F>
[[gnu::noinline]] RunResult run_on_standard_streams() {
    platform::prepare_standard_streams();
    LineReader reader(platform::standard_input(), default_block_size, index_classes<F::phrases>());
    RecordWriter out(platform::standard_output(), platform::standard_output_is_terminal());
    F filter;
    return run_filter(reader, out, filter);
}

template <Filter F>
int filter_main(const ProgramText& program, int argc, char** argv) {
#if defined(LISTING_MSDOS)
    // Before anything else, as the start-up code checks the program's
    // memory: the heap that a run needs. For the DOS test run, a symbol of
    // the program gives it.
    constexpr std::size_t least = least_heap<F>(platform::this_system.read_block_size, dos::Heap::cost_of);
    asm(".globl dos_least_heap\n\t.set dos_least_heap, %c0" : : "i"(least));
    if (!dos::heap_holds(least)) {
        report(program.command(), {"not enough memory"});
        return 1;
    }
#endif
    const command what = read_command_line<platform::this_system>(argc, argv);
    if (what != command::run_filter) return show(program, what);
    warn_of_ignored_arguments(program, argc, argv);
    return report_outcome(program.command(), run_on_standard_streams<F>());
}

}  // namespace listing
