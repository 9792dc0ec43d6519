// The programs' memory is bounded by the longest line, not by the input:
// fed a long listing of short lines through a pipe, a program's peak
// resident memory stays within a few MiB of its peak on an empty listing.
#include <gtest/gtest.h>

#include <string>

#include "tools.h"

#if !defined(_WIN32)
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using testing_support::Tool;
using testing_support::tools;

namespace {

class BoundedMemory : public ::testing::TestWithParam<Tool> {};

#if !defined(_WIN32)
// Runs program with standard output to /dev/null, writes head, then copies
// of text until bytes of them have gone, then tail to its standard input
// through a pipe, and returns its peak resident memory in KiB, or -1 if it
// did not end with status 0. The test keeps no more than text in memory, as
// the peak of a child counts what it shared with the test before its exec.
long peak_kib_when_fed(const std::string& program, const std::string& text, std::size_t bytes,
                       const std::string& head = "", const std::string& tail = "") {
    int in[2];
    if (::pipe(in) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::close(in[0]);
        ::close(in[1]);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    // A program that dies early must fail the test, not kill it.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const auto send = [&](const std::string& piece) {
        return piece.empty() || ::write(in[1], piece.data(), piece.size()) == static_cast<ssize_t>(piece.size());
    };
    bool sending = send(head);
    for (std::size_t sent = 0; sending && sent < bytes; sent += text.size()) sending = send(text);
    if (sending) send(tail);
    ::close(in[1]);
    std::signal(SIGPIPE, previous);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}
#endif

}  // namespace

TEST_P(BoundedMemory, ALongListingOfShortLinesTakesNoMoreThanAnEmptyOne) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs fork and the peak memory of a child";
#else
    // Growth allowed over the empty listing's peak, in KiB: far less than
    // the 64 MiB that go through.
    constexpr long bound_kib = 4096;
    constexpr std::size_t input_bytes = std::size_t{64} << 20;
    // Lines that give records and lines that give none, 64 KiB of them at a
    // time, so that every block ends inside a line.
    std::string lines = "Segment 1: x, CODE type public\n";
    while (lines.size() < 65536 - 100)
        lines += "Init: procedure at 1A0, global entry\nprotocol: 3.1\nCounter: variable at 44\n";
    lines += "Unfinished: procedure at 5";
    const long empty = peak_kib_when_fed(GetParam().path, "", 0);
    const long fed = peak_kib_when_fed(GetParam().path, lines, input_bytes);
    ASSERT_GT(empty, 0);
    ASSERT_GT(fed, 0);
    EXPECT_LE(fed, empty + bound_kib) << "peak KiB: " << fed << " with 64 MiB, " << empty << " with nothing";
#endif
}

// The README's bound for one long line: about 1.9 times the line, and for
// entrylist, which keeps the current segment name, about 2.9 times a
// Segment line that is all name.
TEST_P(BoundedMemory, ALongLineTakesWhatTheReadmeSays) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs fork and the peak memory of a child";
#else
    if (LISTING_SANITIZED) GTEST_SKIP() << "the sanitizers' own memory grows with the program's";
    // Long enough that what an emulator such as qemu-user takes beside the
    // program stays within the slack, which is that of the test above.
    constexpr std::size_t length = std::size_t{64} << 20;
    constexpr long slack_kib = 4096;
    const std::string filler(64 * 1024, 'n');
    const bool keeps_names = GetParam().name == "entrylist";
    const struct {
        const char* what;
        std::string head, tail;
        double most;
    } cases[] = {
        {"a symbol line", "x: procedure at 1 ", "\n", 1.9},
        {"a Segment line that is all name", "Segment 1: a, ", " type public\n", keeps_names ? 2.9 : 1.9},
    };
    const long empty = peak_kib_when_fed(GetParam().path, "", 0);
    ASSERT_GT(empty, 0);
    for (const auto& c : cases) {
        const long fed = peak_kib_when_fed(GetParam().path, filler, length, c.head, c.tail);
        ASSERT_GT(fed, 0) << c.what;
        const double most_kib = c.most * static_cast<double>(length / 1024) + slack_kib;
        EXPECT_LE(static_cast<double>(fed - empty), most_kib)
            << c.what << ": " << fed << " KiB at its peak, " << empty << " with nothing, "
            << static_cast<double>(fed - empty) * 1024 / static_cast<double>(length) << " times the line";
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Programs, BoundedMemory, ::testing::ValuesIn(tools),
                         [](const auto& info) { return info.param.name; });
