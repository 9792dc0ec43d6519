// The command line of the programs: a lone --help or --version is
// answered; any other arguments are ignored, with one line on standard
// error, and change neither the table nor the exit status.
#include <gtest/gtest.h>

#include <string>

#include "in_memory.h"
#include "program_run.h"
#include "tools.h"

using testing_support::quoted;
using testing_support::Tool;
using testing_support::tools;
using testing_support::run_shell;
using testing_support::with_line_ends;

namespace {

class CommandLine : public ::testing::TestWithParam<Tool> {};

const std::string a_listing = "Segment 1: x, CODE type public\nf: procedure at 1 global entry\nprotocol: 1\n";

}  // namespace

TEST_P(CommandLine, HelpAloneShowsTheUsage) {
    const Tool& tool = GetParam();
    const auto run = run_shell(quoted(tool.path) + " --help", a_listing);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const std::string& part : {"Usage: " + tool.name + " < LISTING > TABLE" + with_line_ends("\n"),
                                    "or: " + tool.name + " --help | --version" + with_line_ends("\n"),
                                    std::string("Exit status: 0")})
        EXPECT_NE(run.out.find(part), std::string::npos) << part << " not in:\n" << run.out;
}

TEST_P(CommandLine, VersionAloneShowsTheVersion) {
    const Tool& tool = GetParam();
    const auto run = run_shell(quoted(tool.path) + " --version", a_listing);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, with_line_ends(tool.name + " (listing filters) " LISTING_VERSION "\n"));
}

TEST_P(CommandLine, OtherArgumentsAreIgnoredWithAWord) {
    const Tool& tool = GetParam();
    const auto plain = run_shell(quoted(tool.path), a_listing);
    ASSERT_EQ(plain.status, 0);
    ASSERT_NE(plain.out, "");
    EXPECT_EQ(plain.err, "");
    const std::string notice =
        with_line_ends(tool.name + ": arguments ignored; the listing is read from standard input\n");
    for (const char* arguments : {"file.lst", "-o out", "--help x", "x --version", "-h", "--", "--help=x", "-"}) {
        const auto run = run_shell(quoted(tool.path) + " " + arguments, a_listing);
        EXPECT_EQ(run.out, plain.out) << arguments;
        EXPECT_EQ(run.err, notice) << arguments;
        EXPECT_EQ(run.status, 0) << arguments;
    }
}

TEST_P(CommandLine, HelpOrVersionThatCannotBeWrittenFails) {
    if (!testing_support::posix_shell) GTEST_SKIP() << "needs a POSIX shell";
    const Tool& tool = GetParam();
    const auto full = run_shell(quoted(tool.path) + " --help > /dev/full", "");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, tool.name + ": write error: No space left on device\n");
    const auto closed = run_shell(quoted(tool.path) + " --version >&-", "");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, tool.name + ": write error: Bad file descriptor\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(tools),
                         [](const auto& info) { return info.param.name; });
