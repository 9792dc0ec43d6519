// How a run of a filter ended, and what the program says about it.
#pragma once

#include <string_view>

namespace listing {

struct RunResult {
    int read_error = 0;   // errno of the read that failed, 0 if the input was read to its end
    int write_error = 0;  // errno of the first write that failed, or 0
    bool out_of_memory = false;
    bool utf16_text = false;  // the listing was UTF-16 text, and not read
};

// Writes "tool: what" and, if there is a detail, ": detail" as one line on
// standard error.
void report(const char* tool, std::string_view what, const char* detail = nullptr);

// Prints "tool: read error: ...", "tool: write error: ...",
// "tool: out of memory" or "tool: the listing is UTF-16 text; ..." on
// standard error for each failure of the run and returns the exit status:
// 0 if there was none, 1 otherwise.
int report_outcome(const char* tool, const RunResult& result);

}  // namespace listing
