// The programs' memory is bounded by the longest line, not by the input:
// fed a long listing of short lines through a pipe, a program's peak
// resident memory stays within a few MiB of its peak on an empty listing.
#include <gtest/gtest.h>

#include <string>

#include "tools.h"

#if !defined(_WIN32)
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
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
// did not end with status 0. It runs through peak_memory, which tells the
// peak of the program alone.
long peak_kib_when_fed(const std::string& program, const std::string& text, std::size_t bytes,
                       const std::string& head = "", const std::string& tail = "") {
    int in[2], peak[2];
    if (::pipe(in) != 0 || ::pipe(peak) != 0) return -1;
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::close(in[1]);
        ::close(peak[0]);
        // Descriptor 3 for the peak, whichever the pipe's were.
        const int peak_out = ::dup(peak[1]);
        ::close(in[0]);
        ::dup2(peak_out, 3);
        ::execl(PEAK_MEMORY_PATH, PEAK_MEMORY_PATH, program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(peak[1]);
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
    char digits[32] = {};
    const ssize_t n = ::read(peak[0], digits, sizeof digits - 1);
    ::close(peak[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || n <= 0) return -1;
    return std::strtol(digits, nullptr, 10);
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

// The README's bound for a long line, at every length: the peak of an
// empty listing, half a MiB more and at most 2.4 times the longest line,
// about 1.9 times for lines of several MiB; for entrylist, which keeps the
// current segment name, a Segment line that is all name takes at most 3.4
// times its length, about 2.9 times. The lengths are those at which the
// factor is greatest, just past the buffer's growth, and one long enough
// for the factor of long lines.
TEST_P(BoundedMemory, ALongLineTakesWhatTheReadmeSays) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs fork and the peak memory of a child";
#else
    if (LISTING_SANITIZED) GTEST_SKIP() << "the sanitizers' own memory grows with the program's";
    // What an emulator such as qemu-user takes beside the program varies by
    // some MiB; the program alone, by a few pages.
#if defined(LISTING_EMULATOR)
    constexpr long slack_kib = 512 + 4096;
#else
    constexpr long slack_kib = 512;
#endif
    const std::string filler(1024, 'n');
    const bool keeps_names = GetParam().name == "entrylist";
    const struct {
        const char* what;
        std::string head, tail;
        bool all_name;
    } kinds[] = {
        {"a symbol line", "x: procedure at 1 ", "\n", false},
        {"a Segment line that is all name", "Segment 1: a, ", " type public\n", true},
    };
    const long empty = peak_kib_when_fed(GetParam().path, "", 0);
    ASSERT_GT(empty, 0);
    for (const auto& kind : kinds) {
        for (const std::size_t kib : {64, 88, 152, 400, 1000, 2000, 65536}) {
            const bool long_line = kib >= 65536;
            const double factor = (long_line ? 1.9 : 2.4) + (keeps_names && kind.all_name ? 1.0 : 0.0);
            const long slack = long_line ? 4096 : slack_kib;
            const long fed = peak_kib_when_fed(GetParam().path, filler, kib * 1024, kind.head, kind.tail);
            ASSERT_GT(fed, 0) << kind.what;
            EXPECT_LE(static_cast<double>(fed - empty), factor * static_cast<double>(kib) + slack)
                << kind.what << " of " << kib << " KiB: " << fed << " KiB at its peak, " << empty
                << " with nothing, " << static_cast<double>(fed - empty) / static_cast<double>(kib) << " times the line";
        }
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(Programs, BoundedMemory, ::testing::ValuesIn(tools),
                         [](const auto& info) { return info.param.name; });
