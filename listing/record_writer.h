// The record writer: output lines gathered in one buffer and written when it
// fills, at the end, or after every record when the reader is a person.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "byte_stream.h"
#include "platform.h"

namespace listing {

// The count of decimal digits of value, without leading zeros.
constexpr unsigned decimal_digits(std::uint16_t value) {
    return 1u + (value >= 10) + (value >= 100) + (value >= 1000) + (value >= 10000);
}

namespace detail {

// "00" to "99", for two decimal places at a time.
inline constexpr char digit_pairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline std::uint64_t digit_pair(unsigned v) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(digit_pairs[2 * v])) |
           static_cast<std::uint64_t>(static_cast<unsigned char>(digit_pairs[2 * v + 1])) << 8;
}

// Stores the low n bytes of bytes at p, the lowest first.
template <std::size_t n>
inline void store_low_first(char* p, std::uint64_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &bytes, n);
    } else {
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>(bytes >> (8 * i));
    }
}

}  // namespace detail

// Writes value at p in decimal, without leading zeros, and returns the end.
// The places are made in a register, the first one lowest, and stored in one
// piece (no branch on the length, no store read back), so p must have room
// for 8 bytes.
inline char* write_decimal(char* p, std::uint16_t value) {
    const unsigned v = value;
    const unsigned rest = v % 10000;
    const std::uint64_t places = (static_cast<std::uint64_t>('0' + v / 10000)) | detail::digit_pair(rest / 100) << 8 |
                                 detail::digit_pair(rest % 100) << 24;
    const unsigned digits = decimal_digits(value);
    detail::store_low_first<8>(p, places >> (8 * (5 - digits)));
    return p + digits;
}

namespace detail {

// The two lower-case hexadecimal places of each byte value, the first one
// lowest.
inline constexpr auto hex_pairs = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<std::uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        table[b] = static_cast<std::uint16_t>(static_cast<unsigned char>(hex[b >> 4]) |
                                              static_cast<unsigned char>(hex[b & 15]) << 8);
    return table;
}();

}  // namespace detail

// Writes value at p in lower-case hexadecimal, without prefix or leading
// zeros, and returns the end; p must have room for 4 bytes.
inline char* write_hex(char* p, std::uint16_t value) {
    const std::uint32_t v = value;
    const std::uint32_t places =
        detail::hex_pairs[v >> 8] | static_cast<std::uint32_t>(detail::hex_pairs[v & 0xFF]) << 16;
    const unsigned digits = (static_cast<unsigned>(std::bit_width(v | 1u)) + 3u) / 4u;
    detail::store_low_first<4>(p, places >> (8 * (4 - digits)));
    return p + digits;
}

// Names of up to this many bytes are copied in one fixed piece where that
// many bytes can be read from their start: no call, no branch on the size.
inline constexpr std::size_t short_text = 32;

inline bool copies_in_one_piece(std::string_view text, const char* readable_end) {
    return text.size() <= short_text && readable_end - text.data() >= static_cast<std::ptrdiff_t>(short_text);
}

class RecordWriter {
public:
    static constexpr std::size_t buffer_size = 64 * 1024;

    RecordWriter(OutputSink sink, bool flush_each_record);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void put(std::string_view text) {
        if (text.size() <= buffer_size - used_) {
            std::memcpy(buffer_ + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            put_long(text);
        }
    }
    // Room for a piece of n bytes (n no more than the buffer holds), written
    // in place and handed back with commit(end): one check for the piece
    // instead of one for each character.
    char* reserve(std::size_t n) {
        if (n > buffer_size - used_) drain();
        return buffer_ + used_;
    }
    void commit(char* end) { used_ = static_cast<std::size_t>(end - buffer_); }

    void put(char c) {
        if (used_ == buffer_size) drain();
        buffer_[used_++] = c;
    }

    void put_decimal(std::uint16_t value) { commit(write_decimal(reserve(8), value)); }
    void put_hex(std::uint16_t value) { commit(write_hex(reserve(4), value)); }

    // The platform's line end; the record goes out now if each one must.
    void end_record() {
        put(platform::line_end);
        if (flush_each_record_) drain();
    }
    // The same for a record written in place up to end, with room reserved
    // for its line end.
    void end_record_at(char* end) {
        std::memcpy(end, platform::line_end.data(), platform::line_end.size());
        commit(end + platform::line_end.size());
        if (flush_each_record_) drain();
    }

    // Writes what is buffered; false if any write so far has failed.
    bool flush();

    // After the first failed write, output is dropped and error() tells why.
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    void drain();
    void put_long(std::string_view text);

    OutputSink sink_;
    bool flush_each_record_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buffer_[buffer_size];
};

}  // namespace listing
