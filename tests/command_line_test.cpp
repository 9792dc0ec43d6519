// The command line of the programs: arguments do not change the table.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"

using testing_support::quoted;
using testing_support::run_shell;

namespace {

struct Tool {
    std::string name;
    std::string path;
};

void PrintTo(const Tool& tool, std::ostream* os) { *os << tool.name; }

const Tool tools[] = {
    {"entrylist", ENTRYLIST_PATH},
    {"cdlist", CDLIST_PATH},
};

class CommandLine : public ::testing::TestWithParam<Tool> {};

}  // namespace

TEST_P(CommandLine, ArgumentsAreIgnored) {
    const std::string input =
        "Segment 1: x, CODE type public\nf: procedure at 1 global entry\nprotocol: 1\nprotocol: 2\n";
    const auto plain = run_shell(quoted(GetParam().path), input);
    const auto with_arguments = run_shell(quoted(GetParam().path) + " -h --version /nonexistent", input);
    EXPECT_NE(plain.out, "");
    EXPECT_EQ(with_arguments.out, plain.out);
    EXPECT_EQ(with_arguments.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(tools),
                         [](const auto& info) { return info.param.name; });
