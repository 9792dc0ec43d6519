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

// Writes value in decimal, without leading zeros, so that it ends right
// before end; returns where it begins.
constexpr char* format_decimal(std::uint16_t value, char* end) {
    unsigned v = value;
    do {
        *--end = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

// Writes value at p in decimal, without leading zeros; returns the end.
constexpr char* write_decimal(char* p, std::uint16_t value) {
    const unsigned digits = decimal_digits(value);
    format_decimal(value, p + digits);
    return p + digits;
}

// Writes value at p in lower-case hexadecimal, without prefix or leading
// zeros; returns the end.
constexpr char* write_hex(char* p, std::uint16_t value) {
    const unsigned digits = value >= 0x1000 ? 4 : value >= 0x100 ? 3 : value >= 0x10 ? 2 : 1;
    unsigned v = value;
    for (char* q = p + digits; q != p; v >>= 4) *--q = "0123456789abcdef"[v & 0xF];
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

    void put_decimal(std::uint16_t value) { commit(write_decimal(reserve(5), value)); }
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
