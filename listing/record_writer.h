// The record writer: output lines gathered in one buffer and written when it
// fills, at the end, or after every record when the reader is a person.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "byte_stream.h"
#include "platform.h"

namespace listing {

// The count of decimal digits of value, without leading zeros.
constexpr unsigned decimal_digits(std::uint16_t value) {
    return value >= 10000 ? 5 : value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Writes value at p in decimal, without leading zeros, and returns the end.
// All five places are made and the significant ones copied in one piece,
// so p must have room for 8 bytes.
inline char* write_decimal(char* p, std::uint16_t value) {
    const unsigned v = value;
    char places[16] = {static_cast<char>('0' + v / 10000), static_cast<char>('0' + v / 1000 % 10),
                       static_cast<char>('0' + v / 100 % 10), static_cast<char>('0' + v / 10 % 10),
                       static_cast<char>('0' + v % 10)};
    const unsigned digits = decimal_digits(value);
    std::memcpy(p, places + 5 - digits, 8);
    return p + digits;
}

// Writes value at p in lower-case hexadecimal, without prefix or leading
// zeros, and returns the end; p must have room for 4 bytes.
inline char* write_hex(char* p, std::uint16_t value) {
    constexpr char hex[] = "0123456789abcdef";
    const unsigned v = value;
    const char places[8] = {hex[v >> 12], hex[(v >> 8) & 0xF], hex[(v >> 4) & 0xF], hex[v & 0xF]};
    const unsigned digits = v >= 0x1000 ? 4 : v >= 0x100 ? 3 : v >= 0x10 ? 2 : 1;
    std::memcpy(p, places + 4 - digits, 4);
    return p + digits;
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
