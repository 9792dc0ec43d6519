// The runtime of the MS-DOS build, run here: the byte functions against the
// C library's, the command line's splitter and DOS's error texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_runtime.h"
#include "random.h"

namespace {

// The byte functions touch the count's bytes and no more: a byte just past
// it, or before, is neither written nor read.
TEST(DosBytes, TouchNoBytePastTheCount) {
    // The guard differs from both bytes written here, 'f' and 'z', so a stray write of either one
    // shows.
    constexpr char guard = 0x5A;
    for (std::size_t count : {0, 1, 7, 64}) {
        SCOPED_TRACE("count " + std::to_string(count));
        // One spare byte on each side makes data() + 1 a valid start even for a count of 0, where
        // front and back are the two guards side by side.
        std::vector<char> to(count + 2, guard), from(count + 2, 'f');
        listing::dos::copy_bytes(to.data() + 1, from.data() + 1, count);
        EXPECT_EQ(to.front(), guard);
        EXPECT_EQ(to.back(), guard);
        listing::dos::move_bytes(to.data() + 1, from.data() + 1, count);
        EXPECT_EQ(to.front(), guard);
        EXPECT_EQ(to.back(), guard);
        listing::dos::fill_bytes(to.data() + 1, 'z', count);
        EXPECT_EQ(to.front(), guard);
        EXPECT_EQ(to.back(), guard);
        EXPECT_EQ(std::string(to.data() + 1, count), std::string(count, 'z'));
        // The sought byte and a difference stand just past the count, and
        // just before.
        std::string a = "x" + std::string(count, 'a') + "x", b = "y" + std::string(count, 'a') + "y";
        // For a count of 7, a holds 'x' at 0 and 8 and the search covers 1 to 7. A search one byte
        // too long would return a pointer instead of null.
        EXPECT_EQ(listing::dos::find_byte(a.data() + 1, 'x', count), nullptr);
        EXPECT_EQ(listing::dos::compare_bytes(a.data() + 1, b.data() + 1, count), 0);
    }
}

TEST(DosBytes, MoveHandlesOverlapBothWays) {
    for (const int shift : {-5, -1, 1, 5}) {
        // Ten bytes from index 5 go to 0, 4, 6 or 10. The shift of 5 ends at index 19, the last of
        // the 20 characters, so a larger shift would leave the string.
        std::string bytes = "0123456789abcdefghij";
        std::string want = bytes;
        const std::size_t from = 5;
        const std::size_t to = static_cast<std::size_t>(static_cast<int>(from) + shift);
        std::memmove(want.data() + to, want.data() + from, 10);
        listing::dos::move_bytes(bytes.data() + to, bytes.data() + from, 10);
        EXPECT_EQ(bytes, want) << "shift " << shift;
    }
}

TEST(DosBytes, AsTheCLibrary) {
    testing_support::Random r(5);
    for (int i = 0; i < 200; ++i) {
        std::string a(r.next(40), 'x');
        // 0xF0 is negative where char is signed, while memcmp orders bytes as unsigned. A
        // comparison of plain chars would put it before 'a' and fail here.
        for (char& c : a) c = static_cast<char>(r.next(4) == 0 ? 0xF0 : 'a' + r.next(3));
        std::string b = a;
        if (!b.empty() && r.next(2) == 0) b[r.next(static_cast<unsigned>(b.size()))] = static_cast<char>(r.next(256));
        // The C standard fixes only the sign of memcmp's result, so the signs are compared and not
        // the values.
        const auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(listing::dos::compare_bytes(a.data(), b.data(), a.size())),
                  sign(std::memcmp(a.data(), b.data(), a.size())));
        // The sought value comes as the int 240, but the same byte read as a signed char is -16.
        // The two match only once both are taken as unsigned char.
        const int value = r.next(2) == 0 ? 0xF0 : 'b';
        EXPECT_EQ(listing::dos::find_byte(a.data(), value, a.size()), std::memchr(a.data(), value, a.size()));
        std::string copy(a.size(), '\0');
        listing::dos::copy_bytes(copy.data(), a.data(), a.size());
        EXPECT_EQ(copy, a);
        listing::dos::fill_bytes(copy.data(), 'z', copy.size());
        EXPECT_EQ(copy, std::string(a.size(), 'z'));
        // No byte of a is zero, so both lengths are the whole size, 0 for an empty string
        // included.
        EXPECT_EQ(listing::dos::text_length(a.c_str()), std::strlen(a.c_str()));
    }
    for (unsigned bit = 0; bit < 64; ++bit) {
        // Bit 63 is set as well, so that a count from the wrong end fails: for bit 3 the value is
        // 0x8000000000000008 and the answer 3. The value is never zero.
        const std::uint64_t value = (std::uint64_t{1} << bit) | (bit < 63 ? std::uint64_t{1} << 63 : 0);
        EXPECT_EQ(listing::dos::count_trailing_zeros(value), static_cast<int>(bit));
    }
}

}  // namespace

namespace {

// A command tail as DOS puts it in the PSP: a count, the text, a CR.
std::string tail(const std::string& text) { return static_cast<char>(text.size()) + text + '\r'; }

std::vector<std::string> split(const std::string& command_tail) {
    std::string padded = command_tail;
    // The count byte and 127 of text make 128. A shorter tail is filled up with CRs, while one
    // that is already full gets none, so there only the count can end it.
    padded.resize(128, '\r');
    char text[listing::dos::tail_text_size];
    // Filling the buffer with a letter makes a missing terminator show as extra u's in an
    // argument.
    std::memset(text, 'u', sizeof text);
    // The two extra places leave room for arguments[0] and for the null that follows the last
    // argument.
    char* arguments[listing::dos::most_arguments + 2];
    const int argc = listing::dos::split_command_tail(padded.data(), text, arguments);
    std::vector<std::string> got;
    for (int i = 0; i < argc; ++i) got.emplace_back(arguments[i]);
    EXPECT_EQ(arguments[argc], nullptr);
    return got;
}

}  // namespace

TEST(DosCommandTail, SplitsAtBlanksUpToTheCountOrTheCr) {
    const std::string words126 = [] {
        std::string s;
        while (s.size() < 126) s += s.size() % 4 == 3 ? ' ' : 'w';
        return s;
    }();
    // 126 bytes are 31 groups of "www " and two letters more, hence 31 times "www" and one "ww",
    // behind the empty arguments[0].
    std::vector<std::string> words126_split{""};
    for (int i = 0; i < 32; ++i) words126_split.emplace_back(i < 31 ? "www" : "ww");
    // The literal "\x05" stands apart from "ab" because a hex escape would take those letters as
    // further digits.
    const struct {
        const char* what;
        std::string command_tail;
        std::vector<std::string> arguments;  // arguments[0] included
    } cases[] = {
        {"no tail", tail(""), {""}},
        {"one byte", tail("x"), {"", "x"}},
        {"blanks only", tail(" \t  \t"), {""}},
        {"tabs and spaces between", tail("\ta \t b\t"), {"", "a", "b"}},
        {"126 bytes, the most DOS gives", tail(words126), words126_split},
        // A count past what the PSP holds is cut to its 127 bytes.
        {"127 bytes and no CR", static_cast<char>(127) + std::string(127, 'q'), {"", std::string(127, 'q')}},
        {"a count of 200", static_cast<char>(200) + std::string(127, 'q'), {"", std::string(127, 'q')}},
        {"a CR before the count ends", std::string("\x05" "ab\rcd"), {"", "ab"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.command_tail), c.arguments) << c.what;
}

TEST(DosCommandTail, HoldsTheMostArgumentsThatATailCanHave) {
    // 127 bytes of one-letter arguments: 64 of them.
    std::string many = "b";
    while (many.size() < 127) many += " b";
    const std::vector<std::string> got = split(static_cast<char>(127) + many);
    // One "b" and 63 times " b" are 1 + 126 = 127 bytes, so 64 arguments, and arguments[0] makes
    // 65.
    ASSERT_EQ(got.size(), 65u);
    for (std::size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i], "b");
}

TEST(DosErrors, EachCodeHasDosTextOrItsNumber) {
    using namespace listing::dos;
    // Codes without a text give their number in decimal, cut to 16 bits: 0x20 gives 32, and
    // 0x10014 keeps 0x14, which is 20.
    const std::pair<int, const char*> texts[] = {
        {access_denied, "Access denied"},
        {invalid_handle, "Invalid handle"},
        {write_protected, "Write protect error"},
        {unknown_unit, "Invalid unit"},
        {not_ready, "Not ready"},
        {unknown_command, "Invalid device request"},
        {data_error, "Data error"},
        {bad_request_length, "Invalid device request parameters"},
        {seek_error, "Seek error"},
        {unknown_media, "Invalid media type"},
        {sector_not_found, "Sector not found"},
        {out_of_paper, "Printer out of paper error"},
        {write_fault, "Write fault error"},
        {read_fault, "Read fault error"},
        {general_failure, "General failure"},
        {invalid_disk_change, "Invalid disk change"},
        {disk_full, "Disk full"},
        {0, "DOS error 0"},
        {2, "DOS error 2"},
        {fail_on_critical_error, "DOS error 83"},
        {0x20, "DOS error 32"},
        {65535, "DOS error 65535"},
        {0x10014, "DOS error 20"},
    };
    for (const auto& [code, text] : texts) EXPECT_STREQ(error_text(code), text) << code;
}
