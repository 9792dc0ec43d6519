// The record writer: number formats, records of every size at every fill
// of the buffer, and failed writes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "in_memory.h"
#include "platform/memory_stream.h"
#include "padded_copy.h"
#include "random.h"
#include "output/record_writer.h"

using namespace listing;
using testing_support::with_line_ends;

using testing_support::PaddedCopy;

TEST(RecordWriter, DecimalAndHexNumbers) {
    const std::uint16_t values[] = {0, 9, 10, 160, 255, 4096, 65535};
    std::string out;
    RecordWriter w(memory_sink(out), false);
    for (auto v : values) w.write_record(Decimal{v}, ' ', Hex{v});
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
        ASSERT_EQ(decimal[decimal_room], '#');
        ASSERT_EQ(hex[hex_room], '#');
    }
}

TEST(RecordWriter, ManyRecordsOfNamesOfManySizes) {
    // Several hundred KiB of records, so that records of every size meet
    // every fill of the buffer, the rows built here piece by piece.
    testing_support::Random r(99);
    std::deque<PaddedCopy> names;
    for (int i = 0; i < 400; ++i) {
        std::string name;
        const unsigned length = 20 + r.next(281);
        for (unsigned k = 0; k < length; ++k) name += static_cast<char>('a' + r.next(26));
        names.emplace_back(name);
    }
    std::string out, expected;
    RecordWriter w(memory_sink(out), false);
    for (int i = 0; i < 5000; ++i) {
        const PaddedCopy& segment = names[r.next(400)];
        const PaddedCopy& name = names[r.next(400)];
        const auto location = static_cast<std::uint16_t>(r.next(65536));
        w.write_record(segment.text(), ' ', Decimal{location}, ' ', name.text());
        char hex[8];
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(location));
        expected += std::string(segment.view()) + " " + std::to_string(location) + " " + std::string(name.view()) + "\n";
        w.write_record('C', ' ', std::string_view(hex), ' ', name.text());
        expected += "C " + std::string(hex) + " " + std::string(name.view()) + "\n";
    }
    ASSERT_TRUE(w.flush());
    EXPECT_GT(out.size(), 3 * RecordWriter::buffer_size);
    EXPECT_EQ(out, with_line_ends(expected));
}

TEST(RecordWriter, KeepsOrderAcrossFullBuffersAndHugeTexts) {
    std::string out, expected;
    RecordWriter w(memory_sink(out), false);
    const PaddedCopy huge(std::string(RecordWriter::buffer_size * 2 + 7, 'h'));
    for (int i = 0; i < 3; ++i) {
        const std::string small(RecordWriter::buffer_size / 3 + 11, static_cast<char>('a' + i));
        w.write_record(std::string_view(small), huge.text(), Decimal{static_cast<std::uint16_t>(i)});
        expected += small + std::string(huge.view()) + std::to_string(i) + "\n";
    }
    ASSERT_TRUE(w.flush());
    EXPECT_EQ(out, with_line_ends(expected));
}

namespace {

// A writer with guard bytes right behind it, and so right behind its
// buffer, which ends it: a store past the buffer changes them.
struct GuardedWriter {
    explicit GuardedWriter(OutputSink sink) : writer(sink, false) { std::memset(guard, guard_byte, sizeof guard); }
    bool guard_intact() const {
        for (unsigned char b : guard)
            if (b != guard_byte) return false;
        return true;
    }
    static constexpr unsigned char guard_byte = 0xA5;
    RecordWriter writer;
    unsigned char guard[64];
};

}  // namespace

TEST(RecordWriter, RecordsThatEndAtTheVeryEndOfAFullBuffer) {
    // Each record is written with a few bytes more or fewer left in the
    // buffer than it may need, so that its pieces' widest stores end right
    // at the buffer's end, or the record must wait for the buffer to be written. The texts
    // of 32 bytes and more are copied to their exact end, so the room the
    // writer asks for is all used.
    const PaddedCopy t3("abc"), t31(std::string(31, 'a')), t32(std::string(32, 'b')), t33(std::string(33, 'c')),
        t40(std::string(40, 'd'));
    const DecimalText five(65535);
    struct Case {
        const char* what;
        std::function<void(RecordWriter&)> write;
        std::string text;
    };
    const Case cases[] = {
        // A short text is stored as 32 bytes, though only its own count.
        {"comment of 3", [&](RecordWriter& w) { w.write_record(std::string_view("; "), t3.text()); },
         "; " + std::string(t3.view())},
        {"entry of a short name", [&](RecordWriter& w) { w.write_record(t3.text(), ' ', Decimal{7}, ' ', t3.text()); },
         "abc 7 abc"},
        {"comment of 31", [&](RecordWriter& w) { w.write_record(std::string_view("; "), t31.text()); },
         "; " + std::string(t31.view())},
        {"comment of 32", [&](RecordWriter& w) { w.write_record(std::string_view("; "), t32.text()); },
         "; " + std::string(t32.view())},
        {"comment of 33", [&](RecordWriter& w) { w.write_record(std::string_view("; "), t33.text()); },
         "; " + std::string(t33.view())},
        {"entry", [&](RecordWriter& w) { w.write_record(t32.text(), ' ', Decimal{65535}, ' ', t40.text()); },
         std::string(t32.view()) + " 65535 " + std::string(t40.view())},
        {"code", [&](RecordWriter& w) { w.write_record('C', ' ', five, ' ', Hex{0xABCD}, ' ', t32.text()); },
         "C 65535 abcd " + std::string(t32.view())},
        {"number last", [&](RecordWriter& w) { w.write_record(t33.text(), Hex{0xFFFF}); },
         std::string(t33.view()) + "ffff"},
    };
    const std::size_t line_end = platform::line_end.size();
    for (const Case& c : cases) {
        for (std::size_t left = 1; left <= 64; ++left) {
            std::string out;
            auto guarded = std::make_unique<GuardedWriter>(memory_sink(out));
            const std::string filler(RecordWriter::buffer_size - left - line_end, 'f');
            guarded->writer.write_record(std::string_view(filler));
            c.write(guarded->writer);
            ASSERT_TRUE(guarded->guard_intact()) << c.what << ", " << left << " bytes left";
            ASSERT_TRUE(guarded->writer.flush());
            ASSERT_EQ(out, with_line_ends(filler + "\n" + c.text + "\n")) << c.what << ", " << left << " bytes left";
        }
    }
}

namespace {

// Records each write it is given, failing from the n-th on, or only the
// n-th (fail_once).
struct CountingSink {
    std::vector<std::string> writes;
    std::size_t fail_from = static_cast<std::size_t>(-1);
    bool fail_once = false;
    std::size_t calls = 0;
};

OutputSink counting_sink(CountingSink& s) {
    return {&s, [](void* context, const char* data, std::size_t size) -> int {
                auto& sink = *static_cast<CountingSink*>(context);
                const std::size_t call = sink.calls++;
                if (sink.fail_once ? call == sink.fail_from : call >= sink.fail_from) return ENOSPC;
                sink.writes.emplace_back(data, size);
                return 0;
            }};
}

}  // namespace

TEST(RecordWriter, WritesEachRecordAtOnceForATerminal) {
    CountingSink sink;
    RecordWriter w(counting_sink(sink), true);
    w.write_record(std::string_view("one"));
    w.write_record(std::string_view("two"));
    EXPECT_EQ(sink.writes, (std::vector<std::string>{with_line_ends("one\n"), with_line_ends("two\n")}));
}

TEST(RecordWriter, FirstFailureIsKeptAndLaterOutputDropped) {
    CountingSink sink;
    sink.fail_from = 1;
    RecordWriter w(counting_sink(sink), true);
    w.write_record(std::string_view("kept"));
    EXPECT_FALSE(w.failed());
    w.write_record(std::string_view("lost"));
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(w.error(), ENOSPC);
    w.write_record(std::string_view("after"));
    EXPECT_FALSE(w.flush());
    EXPECT_EQ(sink.writes, std::vector<std::string>{with_line_ends("kept\n")});
}

TEST(RecordWriter, AFailureStaysWhenTheSinkWorksAgain) {
    // A disk that fills and then has room again: the table already has a
    // hole, so nothing more goes out, and the error stays.
    CountingSink sink;
    sink.fail_from = 0;
    sink.fail_once = true;
    RecordWriter w(counting_sink(sink), false);
    w.write_record(std::string_view("lost"));
    EXPECT_FALSE(w.flush());
    w.write_record(std::string_view("after"));
    EXPECT_FALSE(w.flush());
    EXPECT_TRUE(w.failed());
    EXPECT_EQ(w.error(), ENOSPC);
    EXPECT_EQ(sink.writes, std::vector<std::string>{});
}
