// How a run of a filter ended, and what the program says about it.
#pragma once

#include <string_view>

#include "read/line_reader.h"

namespace listing {

struct RunResult {
    int read_error = 0;   // errno of the read that failed, 0 if the input was read to its end
    int write_error = 0;  // errno of the first write that failed, or 0
    bool out_of_memory = false;
    // How the input is encoded: a UTF-16 or UTF-32 mark refuses the
    // listing, which is not read; UTF-16 text without a mark is read, with a
    // warning.
    input_encoding encoding = input_encoding::text;
};

// Prints "tool: read error: ...", "tool: write error: ...",
// "tool: out of memory" or "tool: the listing is UTF-16 text; ..." (or
// UTF-32) on standard error for each failure of the run, and the warning
// that a listing looks like UTF-16 text, and returns the exit status: 0 if
// there was no failure, 1 otherwise.
int report_outcome(std::string_view tool, const RunResult& result);

}  // namespace listing
