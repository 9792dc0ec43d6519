// The command line of the programs: a lone --help (on Windows /? too) or
// --version is answered; any other arguments are ignored, with one line on
// standard error, and change neither the table nor the exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "in_memory.h"
#include "program_run.h"
#include "terminal_run.h"
#include "tools.h"

using testing_support::quoted;
using testing_support::Tool;
using testing_support::tools;
using testing_support::run_shell;
using testing_support::with_line_ends;
using testing_support::write_file;

namespace {

class CommandLine : public ::testing::TestWithParam<Tool> {};

// As GNU's standards ask of --help and --version: no line wider than 79.
void expect_lines_within_79_columns(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_LE(line.size(), 79u) << line;
        start = end + 1;
    }
}

const std::string a_listing = "Segment 1: x, CODE type public\nf: procedure at 1 global entry\nprotocol: 1\n";

}  // namespace

TEST_P(CommandLine, HelpAloneShowsTheUsage) {
    const Tool& tool = GetParam();
    // Windows users type /? first.
#if defined(_WIN32)
    for (const char* help : {" --help", " /?"}) {
#else
    for (const char* help : {" --help"}) {
#endif
        SCOPED_TRACE(help);
        const auto run = run_shell(quoted(tool.path) + help, a_listing);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        // Windows has no man: there the page is the text beside the program.
#if defined(_WIN32)
        const std::string documentation = "\nFull documentation: " + tool.name + ".txt, beside " + tool.name + ".exe\n";
#else
        const std::string documentation = "\nFull documentation: man " + tool.name + "\n";
#endif
#if defined(_WIN32)
        const std::string forms = "/? | --help", help_line = "\n  /?, --help     show this help and exit\n";
#else
        const std::string forms = "--help", help_line = "\n      --help     show this help and exit\n";
#endif
        for (const std::string& part : {"Usage: " + tool.name + " < LISTING > TABLE\n",
                                        "  or: " + tool.name + " " + forms + " | --version\n", help_line,
                                        std::string("\n      --version  show the version and exit\n"),
                                        std::string("Exit status: 0"), documentation})
            EXPECT_NE(run.out.find(with_line_ends(part)), std::string::npos) << part << " not in:\n" << run.out;
        EXPECT_TRUE(run.out.ends_with(with_line_ends(documentation))) << run.out;
        // Binary output: on Windows a text stream would make each CR LF a CR CR LF.
        EXPECT_EQ(run.out.find("\r\r"), std::string::npos);
        expect_lines_within_79_columns(run.out);
    }
}

TEST_P(CommandLine, VersionAloneShowsTheVersion) {
    const Tool& tool = GetParam();
    const auto run = run_shell(quoted(tool.path) + " --version", a_listing);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, with_line_ends(tool.name + " (listing filters) " LISTING_VERSION "\n"
                                      "Copyright (C) 2026 the listing filters authors\n"
                                      "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                      "This is free software: you are free to change and redistribute it.\n"
                                      "There is NO WARRANTY, to the extent permitted by law.\n"));
    expect_lines_within_79_columns(run.out);
}

TEST_P(CommandLine, OtherArgumentsAreIgnoredWithAMessage) {
    const Tool& tool = GetParam();
    const auto plain = run_shell(quoted(tool.path), a_listing);
    ASSERT_EQ(plain.status, 0);
    ASSERT_NE(plain.out, "");
    EXPECT_EQ(plain.err, "");
    // Files of the listing to name, one with a blank in its name.
    const std::string folder = testing::TempDir() + "ignored_arguments_" + tool.name;
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/file.lst", blank = folder + "/a b.lst";
    write_file(file, a_listing);
    write_file(blank, a_listing);
    const std::string notice = tool.name + ": arguments ignored; the listing is read from standard input";
    // A lone argument that names a file that can be read gets the form that
    // reads it, quoted as the shell needs it; any other, the plain notice.
#if defined(_WIN32)
    const std::string blank_form = quoted(blank);
    const std::string native_file = quoted(file).substr(1, quoted(file).size() - 2);
#else
    const std::string blank_form = "'" + blank + "'";
    const std::string native_file = file;
#endif
    const std::pair<std::string, std::string> cases[] = {
        {quoted(file), notice + ": " + tool.name + " < " + native_file},
        {quoted(blank), notice + ": " + tool.name + " < " + blank_form},
        {"no-such-file.lst", notice},
        {quoted(folder), notice},
        {"-o out", notice},
        {"--help x", notice},
        {"x --version", notice},
        {quoted(file) + " " + quoted(file), notice},
        {"-h", notice},
        {"--", notice},
        {"--help=x", notice},
        {"-", notice},
        {"--HELP", notice},
    };
    for (const auto& [arguments, message] : cases) {
        const auto run = run_shell(quoted(tool.path) + " " + arguments, a_listing);
        EXPECT_EQ(run.out, plain.out) << arguments;
        EXPECT_EQ(run.err, with_line_ends(message + "\n")) << arguments;
        EXPECT_EQ(run.status, 0) << arguments;
    }
}

// The hint opens the argument's file only to tell whether it can be read.
// With standard input closed that file takes descriptor 0: it must be
// closed again, and never read as the listing. A file that the user cannot
// read gets no hint; as root every file can be read, so that case runs as
// another user.
TEST_P(CommandLine, TheHintNeitherReadsTheFileNorOffersOneThatCannotBeRead) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs a POSIX shell";
#else
    const Tool& tool = GetParam();
    const std::string folder = testing::TempDir() + "hint_" + tool.name;
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/list.lst", locked = folder + "/locked.lst";
    write_file(file, a_listing);
    write_file(locked, a_listing);
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    const std::string notice = tool.name + ": arguments ignored; the listing is read from standard input";

    const auto closed = run_shell(quoted(tool.path) + " " + quoted(file) + " <&-", "");
    EXPECT_EQ(closed.out, "");
    EXPECT_EQ(closed.status, 1);
    EXPECT_NE(closed.err.find(tool.name + ": read error: "), std::string::npos) << closed.err;

    std::string as_user = quoted(tool.path);
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "as root, needs setpriv";
        as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups " + as_user;
    }
    const auto unreadable = run_shell(as_user + " " + quoted(locked), a_listing);
    EXPECT_EQ(unreadable.err, notice + "\n");
    EXPECT_EQ(unreadable.status, 0);
#endif
}

// On Unix "/?" and "/h" are files' names, never help; on Windows "/?" is help.
TEST_P(CommandLine, SlashArgumentsAsTheSystemTakesThem) {
    const Tool& tool = GetParam();
    const std::string notice = tool.name + ": arguments ignored; the listing is read from standard input";
#if defined(_WIN32)
    const auto question = run_shell(quoted(tool.path) + " /?", a_listing);
    EXPECT_EQ(question.status, 0);
    EXPECT_TRUE(question.out.starts_with("Usage: ")) << question.out;
    const auto h = run_shell(quoted(tool.path) + " /h", a_listing);
    EXPECT_EQ(h.err, with_line_ends(notice + "\n"));
#else
    for (const char* argument : {"'/?'", "/h", "/HELP"}) {
        const auto run = run_shell(quoted(tool.path) + " " + argument, a_listing);
        EXPECT_EQ(run.err, notice + "\n") << argument;
        EXPECT_EQ(run.status, 0) << argument;
        EXPECT_FALSE(run.out.starts_with("Usage: ")) << argument;
    }
#endif
}

#if !defined(_WIN32)
// At a terminal a record shows as soon as its line is typed, and a lone
// argument that names a file is met with how to end what is typed.
TEST_P(CommandLine, AtATerminalTheMessageSaysHowToEndTheListingAndRecordsShowAtOnce) {
    const Tool& tool = GetParam();
    const std::string file = testing::TempDir() + "terminal_" + tool.name + ".lst";
    write_file(file, a_listing);
    testing_support::TerminalRun run(tool.path, {file});
    run.type("Segment 1: x, CODE type public\nf: procedure at 1A global entry\n");
    const std::string record = tool.name == "entrylist" ? "CODE 26 f" : "C 1 1a f";
    EXPECT_TRUE(run.wait_for(record, 20)) << "before the end of the input, the screen shows: " << run.screen();
    run.type("\x04");
    EXPECT_EQ(run.wait(), 0);
    EXPECT_EQ(run.errors(), tool.name + ": arguments ignored; the listing is read from standard input: " + tool.name +
                                " < " + file + "; it is read from the keyboard now: end it with Ctrl-D\n");
}
#endif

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
