// Texts copied or read past their end, at the very end of a full buffer:
// the reader's buffer and a segment name hold just their bytes and the
// padding behind them, so that a cut margin shows (under AddressSanitizer
// as a read past the allocation).
#include <gtest/gtest.h>

#include <string>

#include "code_data_filter.h"
#include "entry_filter.h"
#include "in_memory.h"

using testing_support::run_in_memory;
using testing_support::with_line_ends;

namespace {

// Lines of filler in front of last, so that the whole input fills the
// reader's first buffer to its last byte, read a block at a time.
constexpr std::size_t block = 128;
const std::size_t first_buffer = listing::first_buffer_size(block);

std::string filling_a_block(const std::string& first, const std::string& last) {
    std::string input = first;
    const std::size_t filler = first_buffer - first.size() - last.size();
    if (filler > 0) input += std::string(filler - 1, '.') + "\n";
    return input + last;
}

}  // namespace

TEST(Padding, LastLineAtTheEndOfAFullBuffer) {
    struct Case {
        std::string segment, last, entrylist_table, cdlist_table;
    };
    const std::string s31(31, 's'), s32(32, 't');
    const Case cases[] = {
        {"Segment 1: x, CODE type public\n", "f: procedure at 1 global entry\n", "CODE 1 f\n", "C 1 1 f\n"},
        {"Segment 1: x, CODE type public\n", "f: procedure at 1A global entry", "CODE 26 f\n", "C 1 1a f\n"},
        {"Segment 1: x, CODE type public\n", "f: variable at 1\n", "", "D 1 1 f\n"},
        {"Segment 1: x, CODE type public\n", "protocol:\n", "; protocol:\n", "; protocol:\n"},
        {"Segment 1: x, " + s31 + " type public\n", "g: class at 2 global entry\n", s31 + " 2 g\n", ""},
        {"Segment 1: x, " + s32 + " type lmem\n", "g: procedure at 3 global entry\n", s32 + " 3 g\n", "C 1 3 g\n"},
    };
    for (const auto& c : cases) {
        const std::string input = filling_a_block(c.segment, c.last);
        ASSERT_EQ(input.size(), first_buffer) << c.last;
        EXPECT_EQ(run_in_memory<entrylist::EntryFilter>(input, block).output, with_line_ends(c.entrylist_table))
            << c.last;
        EXPECT_EQ(run_in_memory<cdlist::CodeDataFilter>(input, block).output, with_line_ends(c.cdlist_table))
            << c.last;
    }
}
