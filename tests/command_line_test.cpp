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

// Each TEST_P on this fixture runs once for every entry of tools, and GetParam() gives the path to
// run and the name expected in the messages.
class CommandLine : public ::testing::TestWithParam<Tool> {};

// As GNU's standards ask of --help and --version: no line wider than 79.
void expect_lines_within_79_columns(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without an LF ends at the end of the text; start then becomes size + 1,
        // which ends the loop.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // A CR before the LF belongs to the line end, so it takes no column: 79 characters and a
        // CR still pass.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_LE(line.size(), 79u) << line;
        start = end + 1;
    }
}

// This must give every program a table that is not empty, as OtherArgumentsAreIgnoredWithAWord
// asserts before it compares outputs.
const std::string a_listing = "Segment 1: x, CODE type public\nf: procedure at 1 global entry\nprotocol: 1\n";

}  // namespace

TEST_P(CommandLine, HelpAloneShowsTheUsage) {
    const Tool& tool = GetParam();
    const auto run = run_shell(quoted(tool.path) + " --help", a_listing);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Only these pieces are fixed, so the help text between them may change. The leading LF of the
    // option lines holds them to the start of a line, two-blank indent included.
    for (const std::string& part : {"Usage: " + tool.name + " < LISTING > TABLE\n",
                                    "  or: " + tool.name + " --help | --version\n",
                                    std::string("\n      --help     show this help and exit\n"),
                                    std::string("\n      --version  show the version and exit\n"),
                                    std::string("Exit status: 0"), "\nFull documentation: man " + tool.name + "\n"})
        EXPECT_NE(run.out.find(with_line_ends(part)), std::string::npos) << part << " not in:\n" << run.out;
    expect_lines_within_79_columns(run.out);
}

TEST_P(CommandLine, VersionAloneShowsTheVersion) {
    const Tool& tool = GetParam();
    const auto run = run_shell(quoted(tool.path) + " --version", a_listing);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Unlike the help, the whole output is compared. LISTING_VERSION has to be a string literal,
    // since it is joined to its neighbours at compile time.
    EXPECT_EQ(run.out, with_line_ends(tool.name + " (listing filters) " LISTING_VERSION "\n"
                                      "Copyright (C) 2026 the listing filters authors\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                      "This is free software: you are free to change and redistribute it.\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n"));
    expect_lines_within_79_columns(run.out);
}

TEST_P(CommandLine, OtherArgumentsAreIgnoredWithAWord) {
    const Tool& tool = GetParam();
    // The run without arguments is the baseline that each run below must match byte for byte.
    const auto plain = run_shell(quoted(tool.path), a_listing);
    ASSERT_EQ(plain.status, 0);
    ASSERT_NE(plain.out, "");
    EXPECT_EQ(plain.err, "");
    const std::string notice =
        with_line_ends(tool.name + ": arguments ignored; the listing is read from standard input\n");
    // An option counts only when it is the sole argument and spelled exactly: "--help x" has
    // company, and "--help=x" is another word.
    for (const char* arguments : {"file.lst", "-o out", "--help x", "x --version", "-h", "--", "--help=x", "-"}) {
        // The arguments stay unquoted so that the shell splits "-o out" into two.
        const auto run = run_shell(quoted(tool.path) + " " + arguments, a_listing);
        EXPECT_EQ(run.out, plain.out) << arguments;
        EXPECT_EQ(run.err, notice) << arguments;
        EXPECT_EQ(run.status, 0) << arguments;
    }
}

TEST_P(CommandLine, HelpOrVersionThatCannotBeWrittenFails) {
    if (!testing_support::posix_shell) GTEST_SKIP() << "needs a POSIX shell";
    const Tool& tool = GetParam();
    // On Linux, writes to /dev/full fail with ENOSPC, so the failure shows without filling a disk.
    const auto full = run_shell(quoted(tool.path) + " --help > /dev/full", "");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, tool.name + ": write error: No space left on device\n");
    // The shell's >&- starts the program with standard output closed, hence EBADF rather than
    // ENOSPC.
    const auto closed = run_shell(quoted(tool.path) + " --version >&-", "");
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, tool.name + ": write error: Bad file descriptor\n");
}

// The tool's name becomes the test's suffix, as in HelpAloneShowsTheUsage/entrylist, so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, ::testing::ValuesIn(tools),
                         [](const auto& info) { return info.param.name; });
