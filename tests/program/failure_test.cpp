// How the programs fail: each failure is named on standard error and gives
// exit status 1, and what was written before it stays written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <tuple>

#include "code_data_filter.h"
#include "platform/platform.h"
#include "entry_filter.h"
#include "in_memory.h"
#include "read/allocator.h"
#include "program_run.h"
#include "tools.h"

using listing::System;
using testing_support::quoted;
using testing_support::Tool;
using testing_support::tools;
using testing_support::run_shell;
using testing_support::with_line_ends;
using testing_support::write_file;
namespace platform = listing::platform;

namespace {

// Protocol lines give output in every filter.
std::string protocol_lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "protocol: " + std::to_string(i) + "\n";
    return text;
}

class Failures : public ::testing::TestWithParam<Tool> {};

#if defined(LISTING_EMULATOR)
constexpr bool emulated = true;
#else
constexpr bool emulated = false;
#endif

// Whether a run under a memory limit failed before the program itself ran:
// a program linked to shared libraries may not load, and an emulator may
// not get its own memory (it then says so in its own message, and the
// program writes nothing).
bool did_not_start(const testing_support::ProgramRun& run, const Tool& tool) {
    if (run.err.find("error while loading shared libraries") != std::string::npos) return true;
    return emulated && run.status != 0 && run.status < 128 && run.out.empty() && run.err.rfind(tool.name + ": ", 0) != 0;
}

// What an emulator takes of the address space before the program starts:
// for qemu-user, 200 to 300 MB, and not the same from run to run.
constexpr int emulator_room_kib = emulated ? 300000 : 0;

// The command that runs program under an address-space limit of kib KiB
// (on top of an emulator's room) and without a core file.
std::string under_memory_limit(int kib, const std::string& program) {
    return "( ulimit -v " + std::to_string(kib + emulator_room_kib) + "; ulimit -c 0; exec " + quoted(program) + " )";
}

}  // namespace

// Each failure of a stream: the shell's redirection, the input, and the
// message, after which the exit status is 1.
TEST_P(Failures, ReadAndWriteErrorsAreReported) {
    if (!testing_support::posix_shell) GTEST_SKIP() << "needs a POSIX shell";
    const struct {
        const char* redirection;
        std::string input;
        const char* message;
    } cases[] = {
        {" < /", "", ": read error: Is a directory\n"},
        // Enough output to fill the output buffer several times.
        {" > /dev/full", protocol_lines(40000), ": write error: No space left on device\n"},
        {" >&-", protocol_lines(3), ": write error: Bad file descriptor\n"},
    };
    for (const auto& c : cases) {
        const auto run = run_shell(quoted(GetParam().path) + c.redirection, c.input);
        EXPECT_EQ(run.err, GetParam().name + c.message) << c.redirection;
        EXPECT_EQ(run.status, 1) << c.redirection;
        if (c.input.empty()) {
            EXPECT_EQ(run.out, "") << c.redirection;
        }
    }
}

TEST_P(Failures, ReaderGoingAwayEndsTheFilterQuietly) {
    if (!testing_support::posix_shell) GTEST_SKIP() << "needs a POSIX shell";
    const auto run = run_shell(quoted(GetParam().path) + " | head -n 1", protocol_lines(100000));
    EXPECT_EQ(run.out, "; protocol: 0\n");
    EXPECT_EQ(run.err, "");
}

TEST_P(Failures, LineLargerThanMemoryIsOutOfMemory) {
    if (!testing_support::posix_shell) GTEST_SKIP() << "needs a POSIX shell";
    if (LISTING_SANITIZED) GTEST_SKIP() << "sanitizers need more address space than the limit leaves";
    // A 300 MB line under a 100 MB address-space limit; the line before it
    // is written all the same.
    const std::string command = "{ printf 'protocol: before\\n'; head -c 300000000 /dev/zero | tr '\\0' x; } | " +
                                under_memory_limit(100000, GetParam().path);
    const auto run = run_shell(command, "");
    if (did_not_start(run, GetParam())) GTEST_SKIP() << "the program did not start under the limit: " << run.err;
    EXPECT_EQ(run.err, GetParam().name + ": out of memory\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "; protocol: before\n");
}

TEST_P(Failures, UnderAMemoryLimitTheTableIsWholeOrOutOfMemory) {
    if (!testing_support::posix_shell) GTEST_SKIP() << "needs a POSIX shell";
    if (LISTING_SANITIZED) GTEST_SKIP() << "sanitizers need more address space than the limit leaves";
#if defined(LISTING_EMULATOR)
    GTEST_SKIP() << "under " LISTING_EMULATOR ", the emulator's own share of the address space varies by about "
                    "100 MB from run to run, more than the limits here lie apart";
#endif
    // Under tighter and tighter address-space limits, with lines longer
    // than a block among the short ones, each run gives the whole table,
    // or fails as out of memory, and nothing else.
    std::string input = protocol_lines(50000);
    for (int i = 0; i < 4; ++i) input += "protocol: " + std::string(300000 * (i + 1), 'x') + "\n" + protocol_lines(10);
    const auto whole = run_shell(quoted(GetParam().path), input);
    ASSERT_EQ(whole.status, 0);
    bool some_whole_run_under_a_limit = false, some_run_out_of_memory = false;
    for (int limit : {32000, 16000, 12000, 9000, 7000, 5000, 3000}) {
        const auto run = run_shell(under_memory_limit(limit, GetParam().path), input);
        if (did_not_start(run, GetParam())) continue;
        if (run.status == 0) {
            EXPECT_EQ(run.out, whole.out) << "limit " << limit;
            EXPECT_EQ(run.err, "") << "limit " << limit;
            some_whole_run_under_a_limit = true;
        } else {
            EXPECT_EQ(run.status, 1) << "limit " << limit << ": " << run.err;
            EXPECT_EQ(run.err, GetParam().name + ": out of memory\n") << "limit " << limit;
            EXPECT_EQ(whole.out.compare(0, run.out.size(), run.out), 0) << "limit " << limit << ": not a prefix";
            some_run_out_of_memory = true;
        }
    }
    EXPECT_TRUE(some_whole_run_under_a_limit);
    EXPECT_TRUE(some_run_out_of_memory);
}

TEST_P(Failures, InputEndingMidwayIsReadToItsEnd) {
    const bool entry = GetParam().name == "entrylist";
    struct Case {
        const char* what;
        std::string input, entrylist_table, cdlist_table;
    };
    using namespace std::string_literals;
    const std::string segment = "Segment 1: x, CODE type public\n";
    const Case cases[] = {
        {"inside a CRLF", segment + "f: procedure at 1A global entry\r", "CODE 26 f\n", "C 1 1a f\n"},
        {"inside a number", segment + "f: global entry procedure at 1F", "CODE 31 f\n", "C 1 1f f\n"},
        {"right after a NUL", segment + "f: procedure at 2 global entry\nprotocol: x\0"s, "CODE 2 f\n; protocol: x\n",
         "C 1 2 f\n; protocol: x\n"},
    };
    for (const auto& c : cases) {
        const auto run = run_shell(quoted(GetParam().path), c.input);
        EXPECT_EQ(run.out, with_line_ends(entry ? c.entrylist_table : c.cdlist_table)) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
    }
}

// Listings of wide text: as PowerShell's > writes one (UTF-16 with a mark),
// as an editor saves UTF-32, and as iconv -t UTF-16LE or UTF-16BE writes
// one (no mark, a NUL at every other byte of the first line). Marked text
// is refused; unmarked text is read as ever, with a warning. Either way
// the message names the system's conversion, which gives the table of the
// 8-bit text.
TEST_P(Failures, WideTextIsNamedWithAConversionThatWorks) {
    const std::string text = "Segment 1: x, CODE type public\r\nf: procedure at 1 global entry\r\n";
    // text at width bytes a character, big-endian or not, behind a mark.
    const auto wide = [&](std::size_t width, bool big, std::string mark) {
        for (char c : text) {
            std::string unit(width, '\0');
            unit[big ? width - 1 : 0] = c;
            mark += unit;
        }
        return mark;
    };
    const std::string nul(1, '\0');
    const std::string refused = ": the listing is UTF-16 text; convert it to 8-bit text first (";
    const std::string refused_32 = ": the listing is UTF-32 text; convert it to 8-bit text first (";
    const std::string warned =
        ": the listing looks like UTF-16 text without a byte order mark; if it is, convert it to 8-bit text first (";
    const System& system = platform::this_system;
    const struct {
        const char* what;
        std::string input, message;
        std::string_view way;
        int status;
    } cases[] = {
        {"UTF-16, little-endian mark", wide(2, false, "\xFF\xFE"), refused, system.utf16_conversion, 1},
        {"UTF-16, big-endian mark", wide(2, true, "\xFE\xFF"), refused, system.utf16_conversion, 1},
        {"UTF-32, little-endian mark", wide(4, false, "\xFF\xFE" + nul + nul), refused_32, system.utf32_conversion, 1},
        {"UTF-32, big-endian mark", wide(4, true, nul + nul + "\xFE\xFF"), refused_32, system.utf32_conversion, 1},
        {"UTF-16LE, no mark", wide(2, false, ""), warned, system.utf16le_conversion, 0},
        {"UTF-16BE, no mark", wide(2, true, ""), warned, system.utf16be_conversion, 0},
    };
    const auto plain = run_shell(quoted(GetParam().path), text);
    ASSERT_NE(plain.out, "");
    for (const auto& c : cases) {
        const auto run = run_shell(quoted(GetParam().path), c.input);
        EXPECT_EQ(run.err, with_line_ends(GetParam().name + c.message + std::string(c.way) + ")\n")) << c.what;
        EXPECT_EQ(run.status, c.status) << c.what;
        // Refused, or what a NUL at every other byte leaves of each line:
        // no record.
        EXPECT_EQ(run.out, "") << c.what;
        if (!testing_support::posix_shell) continue;
        const std::string file = testing::TempDir() + "wide_listing_" + GetParam().name;
        write_file(file, c.input);
        const auto converted = run_shell(std::string(c.way) + " < " + quoted(file) + " | " + quoted(GetParam().path), "");
        EXPECT_EQ(converted.status, 0) << c.what;
        EXPECT_EQ(converted.out, plain.out) << c.what;
    }
    // A NUL where a listing may have one gets no word.
    for (const std::string& allowed : {"Segment 1: x, CODE type public\nf" + nul + "oo: procedure at 1 global entry\n",
                                       "pro" + nul + "tocol: 1\n", nul + nul + nul + "\n" + text}) {
        const auto run = run_shell(quoted(GetParam().path), allowed);
        EXPECT_EQ(run.err, "") << testing::PrintToString(allowed);
        EXPECT_EQ(run.status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Failures, ::testing::ValuesIn(tools),
                         [](const auto& info) { return info.param.name; });

TEST(FailedRead, KeepsTheTableSoFarAndFails) {
    testing_support::FailingInput in{{"Segment 1: x, CODE\nf: procedure at 1 global entry\nprotocol: 1\nunfinished"}, EIO};
    std::string output;
    listing::LineReader reader(testing_support::failing_source(in), 4,
                               listing::index_classes<entrylist::EntryFilter::phrases>());
    listing::RecordWriter out(listing::memory_sink(output), false);
    entrylist::EntryFilter filter;
    const listing::RunResult result = listing::run_filter(reader, out, filter);
    EXPECT_EQ(output, with_line_ends("CODE 1 f\n; protocol: 1\n"));
    EXPECT_EQ(result.read_error, EIO);
    EXPECT_EQ(result.write_error, 0);
    EXPECT_FALSE(result.out_of_memory);
}

namespace {

// An allocation that fails from the given one on, for the sweep below.
std::size_t allocations = 0, failing_from = 0;
void* failing_reallocation(void* block, std::size_t size) {
    return ++allocations >= failing_from ? nullptr : std::realloc(block, size);
}

// A listing whose every part needs memory: a long segment name, and after
// it a short one, a long line, and records behind each.
std::string listing_needing_memory() {
    return "Segment 1: a, CODE type public\n"
           "x: procedure at 1, global entry\n"
           "Segment 2: b, " + std::string(100000, 'N') + " type public\n"
           "y: procedure at 2, global entry\n"
           "Segment 3: c, DATA type public\n"
           "z: procedure at 3, global entry\n"
           "L: " + std::string(300000, 'l') + "\n"
           "w: procedure at 4, global entry\n"
           "protocol: end\n";
}

template <listing::Filter Filter>
void expect_each_allocation_failure_ends_the_run_there(const char* what) {
    const std::string input = listing_needing_memory();
    const std::string whole = testing_support::run_in_memory<Filter>(input, 4096).output;
    ASSERT_NE(whole, "");
    // Allocation k fails, and every one after it: whatever was written by
    // then is a start of the whole table, the run is out of memory, and
    // nothing is written after the failure.
    bool every_one_failed_once = false;
    for (failing_from = 1; !every_one_failed_once; ++failing_from) {
        allocations = 0;
        const listing::Allocator usual = listing::allocator;
        listing::allocator.reallocate = listing::allocator.reallocate_long_lived = failing_reallocation;
        const testing_support::MemoryRun run = testing_support::run_in_memory<Filter>(input, 4096);
        listing::allocator = usual;
        every_one_failed_once = failing_from > allocations;
        SCOPED_TRACE(std::string(what) + ", allocation " + std::to_string(failing_from) + " of " +
                     std::to_string(allocations) + " failing");
        if (every_one_failed_once) {
            EXPECT_FALSE(run.result.out_of_memory);
            EXPECT_EQ(run.output, whole);
        } else {
            EXPECT_TRUE(run.result.out_of_memory);
            EXPECT_TRUE(whole.starts_with(run.output)) << run.output;
        }
    }
}

}  // namespace

TEST(OutOfMemory, EachAllocationThatFailsEndsTheRunAndTheTableThere) {
    expect_each_allocation_failure_ends_the_run_there<entrylist::EntryFilter>("entrylist");
    expect_each_allocation_failure_ends_the_run_there<cdlist::CodeDataFilter>("cdlist");
}
