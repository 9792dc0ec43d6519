// Reading location numbers, and the low 16 bits the tables print.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "fields/location_number.h"
#include "padded_copy.h"
#include "random.h"

using namespace listing;

TEST(ReadLocationNumber, Table) {
    struct Case {
        std::string text;
        std::int32_t value;
        std::size_t end;
        std::uint16_t printed;
    };
    const Case cases[] = {
        {"1A2", 0x1A2, 3, 418},
        {" 0x1f", 31, 5, 31},
        {"0X1F,", 31, 4, 31},
        {"ffff", 0xFFFF, 4, 65535},
        {"1000F", 0x1000F, 5, 15},
        {"1FFFF", 0x1FFFF, 5, 65535},
        {"A0 global entry", 0xA0, 2, 160},
        {"+10", 16, 3, 16},
        {"-1", -1, 2, 65535},
        {"\v\f 5", 5, 4, 5},
        {"\t\n\r1A", 0x1A, 5, 26},
        {"0", 0, 1, 0},
        {"0000000000001", 1, 13, 1},  // leading zeros do not saturate
        {"7fffffff", 2147483647, 8, 65535},
        {"80000000", 2147483647, 8, 65535},
        {"FFFF1234", 2147483647, 8, 65535},
        {"123456789abcdef0123", 2147483647, 19, 65535},
        {"-80000000", -2147483647, 9, 1},
        {"-7fffffff", -2147483647, 9, 1},
        // No digit: value 0, end at the very start of the text.
        {"zz", 0, 0, 0},
        {"0xg", 0, 0, 0},
        {"0x", 0, 0, 0},
        {"  -", 0, 0, 0},
        {" - 5", 0, 0, 0},
        {"", 0, 0, 0},
        {"   ", 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Digits behind the text, readable by the word-at-a-time form,
        // must not count.
        const testing_support::PaddedCopy padded(c.text, '9');
        for (const LocationNumber n : {read_location_number_bytewise(c.text), read_location_number(padded.text())}) {
            EXPECT_EQ(n.value, c.value) << '"' << c.text << '"';
            EXPECT_EQ(n.end, c.end) << '"' << c.text << '"';
            EXPECT_EQ(low_16_bits(n.value), c.printed) << '"' << c.text << '"';
        }
    }
}

namespace {

// The padded read of text, with more bytes behind it that are not its own.
LocationNumber read_padded(std::string_view text, std::string_view behind) {
    const testing_support::PaddedCopy line(std::string(text) + std::string(behind), '7');
    return read_location_number(line.text().first(text.size()));
}

}  // namespace

TEST(ReadLocationNumber, WordAtATimeAgreesWithTheByteLoop) {
    // Random texts of digits, letters, prefixes, signs and spaces, followed
    // by random readable bytes that are not part of the text.
    const char pieces[] = "0123456789abcdefABCDEFxXgG +-\t\x80\xff";
    testing_support::Random r(7);
    for (int i = 0; i < 200000; ++i) {
        std::string text, behind;
        const unsigned length = r.next(13);
        for (unsigned k = 0; k < length; ++k) text += r.next(3) == 0 ? "0x"[k % 2] : pieces[r.next(sizeof pieces - 1)];
        for (unsigned k = 0; k < 10; ++k) behind += pieces[r.next(sizeof pieces - 1)];
        const LocationNumber slow = read_location_number_bytewise(text);
        const LocationNumber fast = read_padded(text, behind);
        ASSERT_EQ(fast.value, slow.value) << '"' << text << '"';
        ASSERT_EQ(fast.end, slow.end) << '"' << text << '"';
    }
}

TEST(ReadLocationNumber, EveryByteAfterOneToEightDigits) {
    // The byte that ends the digits may be anything: only 0-9, a-f and A-F
    // go on with the number. The text goes on well past the word read.
    const std::string digits = "1aF90cE5";
    const std::string tails[] = {", global entry, more", "0123456789abcdef0123"};
    for (const char* prefix : {"", "0x", "0X"}) {
        for (std::size_t count = 1; count <= 8; ++count) {
            for (int b = 0; b < 256; ++b) {
                for (const std::string& tail : tails) {
                    const std::string text = prefix + digits.substr(0, count) + static_cast<char>(b) + tail;
                    const LocationNumber slow = read_location_number_bytewise(text);
                    const LocationNumber fast = read_padded(text, "");
                    ASSERT_EQ(fast.value, slow.value) << prefix << count << " digits, byte " << b;
                    ASSERT_EQ(fast.end, slow.end) << prefix << count << " digits, byte " << b;
                }
            }
        }
    }
    // And the byte loop itself: "1@2" is 1, "1/" is 1.
    EXPECT_EQ(read_location_number_bytewise("1@2").value, 1);
    EXPECT_EQ(read_location_number_bytewise("1/2").value, 1);
    EXPECT_EQ(read_location_number_bytewise("1`2").value, 1);
    EXPECT_EQ(read_location_number_bytewise("1G2").value, 1);
}

TEST(ReadLocationNumber, ReadsNothingBeyondTheText) {
    // The text is a view into a longer line; the digits behind it are not its.
    const std::string line = "12\t34";
    const LocationNumber n = read_location_number_bytewise(std::string_view(line).substr(0, 2));
    EXPECT_EQ(n.value, 0x12);
    EXPECT_EQ(n.end, 2u);
    const std::string spaces = "  \t7";
    EXPECT_EQ(read_location_number_bytewise(std::string_view(spaces).substr(0, 2)).value, 0);
    const std::string prefix = "0x5";
    EXPECT_EQ(read_location_number_bytewise(std::string_view(prefix).substr(0, 2)).end, 0u);
}

TEST(ReadLocationNumber, ReadsNoByteAfterTheTextEvenWhereItEndsAnAllocation) {
    // Each text fills a block of its own exactly: a look at the byte after
    // it is a read past the block, which AddressSanitizer shows.
    for (const std::string text : {"", " ", "  ", "-", " +", "0", "0x", "1A", " -1A"}) {
        const auto block = std::make_unique<char[]>(text.size());
        std::memcpy(block.get(), text.data(), text.size());
        const LocationNumber n = read_location_number_bytewise(std::string_view(block.get(), text.size()));
        EXPECT_EQ(n.value, read_location_number_bytewise(text).value) << '"' << text << '"';
    }
}
