// The check every filter test makes: the table from the real loop in memory
// at every block size, and from the built program, is the expected one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "in_memory.h"
#include "program_run.h"

namespace testing_support {

struct TableCase {
    const char* what;
    std::string input;
    std::string table;  // with "\n" line ends
};

template <class Filter>
void expect_table(const std::string& program, const TableCase& c) {
    const std::string expected = with_line_ends(c.table);
    for (std::size_t block : block_sizes) {
        const MemoryRun run = run_in_memory<Filter>(c.input, block);
        EXPECT_EQ(run.output, expected) << c.what << ", block " << block;
        EXPECT_EQ(listing::report_outcome("test", run.result), 0) << c.what;
    }
    const ProgramRun run = run_shell(quoted(program), c.input);
    EXPECT_EQ(run.out, expected) << c.what << ", " << program;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(run.status, 0) << c.what;
}

}  // namespace testing_support
