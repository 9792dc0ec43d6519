// The record writer: output lines gathered in one buffer and written when it
// fills, at the end, or after every record when the reader is a person.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_stream.h"

namespace listing {

class RecordWriter {
public:
    static constexpr std::size_t buffer_size = 64 * 1024;

    RecordWriter(OutputSink sink, bool flush_each_record);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void put(std::string_view text);
    void put(char c) {
        if (used_ == buffer_size) drain();
        buffer_[used_++] = c;
    }
    void put_decimal(std::uint16_t value);  // no leading zeros
    void put_hex(std::uint16_t value);      // lower case, no prefix or leading zeros
    void end_record();                      // the platform's line end

    // Writes what is buffered; false if any write so far has failed.
    bool flush();

    // After the first failed write, output is dropped and error() tells why.
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    void drain();
    void put_digits(const char* digits, std::size_t count) { put(std::string_view(digits, count)); }

    OutputSink sink_;
    bool flush_each_record_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buffer_[buffer_size];
};

}  // namespace listing
