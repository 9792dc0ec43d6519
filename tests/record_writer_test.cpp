// The record writer: number formats, buffering, and failed writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "in_memory.h"
#include "memory_stream.h"
#include "record_writer.h"

using namespace listing;
using testing_support::with_line_ends;

TEST(RecordWriter, DecimalAndHexNumbers) {
    const std::uint16_t values[] = {0, 9, 10, 160, 255, 4096, 65535};
    std::string out;
    RecordWriter w(string_sink(out), false);
    for (auto v : values) {
        w.put_decimal(v);
        w.put(' ');
        w.put_hex(v);
        w.end_record();
    }
    // The records may still wait in the writer's buffer, so out is complete only after a flush
    // that succeeded.
    ASSERT_TRUE(w.flush());
    EXPECT_EQ(out, with_line_ends("0 0\n9 9\n10 a\n160 a0\n255 ff\n4096 1000\n65535 ffff\n"));
}

TEST(RecordWriter, EveryLocationInDecimalAndHex) {
    // Each number is written in front of bytes that must be left alone.
    for (unsigned v = 0; v <= 0xFFFF; ++v) {
        char decimal[16], hex[16];
        std::memset(decimal, '#', sizeof decimal);
        std::memset(hex, '#', sizeof hex);
        char* decimal_end = write_decimal(decimal, static_cast<std::uint16_t>(v));
        char* hex_end = write_hex(hex, static_cast<std::uint16_t>(v));
        char expected_hex[8];
        std::snprintf(expected_hex, sizeof expected_hex, "%x", v);
        ASSERT_EQ(std::string(decimal, decimal_end), std::to_string(v));
        ASSERT_EQ(std::string(hex, hex_end), expected_hex);
        // The largest number has five decimal digits, yet the check starts at offset 8:
        // write_decimal may touch bytes behind the end it returns, up to eight in all. A caller
        // has to leave that much room. write_hex has to stay within four.
        ASSERT_EQ(decimal[8], '#');
        ASSERT_EQ(hex[4], '#');
    }
}

TEST(RecordWriter, KeepsOrderAcrossFullBuffersAndHugeTexts) {
    std::string out, expected;
    RecordWriter w(string_sink(out), false);
    // More than two buffers long, so it cannot fit even an empty one. The small text put before it
    // has to go out first, or the order would break.
    const std::string huge(RecordWriter::buffer_size * 2 + 7, 'h');
    for (int i = 0; i < 3; ++i) {
        const std::string small(RecordWriter::buffer_size / 3 + 11, static_cast<char>('a' + i));
        w.put(small);
        w.put(huge);
        w.put_decimal(static_cast<std::uint16_t>(i));
        expected += small + huge + std::to_string(i);
    }
    ASSERT_TRUE(w.flush());
    EXPECT_EQ(out, expected);
}

namespace {

// Records each write it is given, failing from the n-th on.
struct CountingSink {
    std::vector<std::string> writes;
    // The largest size_t, a count of writes that is not reached, so by default no write fails.
    std::size_t fail_from = static_cast<std::size_t>(-1);
};

OutputSink counting_sink(CountingSink& s) {
    return {&s, [](void* context, const char* data, std::size_t size) -> int {
                auto& sink = *static_cast<CountingSink*>(context);
                // A refused write is not recorded, so the count stays at fail_from and later
                // writes fail as well.
                if (sink.writes.size() >= sink.fail_from) return ENOSPC;
                sink.writes.emplace_back(data, size);
                return 0;
            }};
}

}  // namespace

// With true as its second argument the writer hands each record over at end_record, line end
// included; put alone sends nothing for so short a text.
TEST(RecordWriter, WritesEachRecordAtOnceForATerminal) {
    CountingSink sink;
    RecordWriter w(counting_sink(sink), true);
    w.put("one");
    EXPECT_TRUE(sink.writes.empty());
    w.end_record();
    w.put("two");
    w.end_record();
    EXPECT_EQ(sink.writes, (std::vector<std::string>{with_line_ends("one\n"), with_line_ends("two\n")}));
}

TEST(RecordWriter, FirstFailureIsKeptAndLaterOutputDropped) {
    CountingSink sink;
    // "kept" is write 0 and passes; "lost" is write 1 and gets ENOSPC.
    sink.fail_from = 1;
    RecordWriter w(counting_sink(sink), true);
    w.put("kept");
    w.end_record();
    EXPECT_FALSE(w.failed());
    w.put("lost");
    w.end_record();
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(w.error(), ENOSPC);
    w.put("after");
    w.end_record();
    // flush reports the earlier failure, so a caller that checks just the last flush still learns
    // of it.
    EXPECT_FALSE(w.flush());
    EXPECT_EQ(sink.writes, std::vector<std::string>{with_line_ends("kept\n")});
}
