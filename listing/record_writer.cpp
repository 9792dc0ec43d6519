/*
 * Appends text and digits to a fixed buffer at used_ and passes them to the sink in large pieces.
 * Whatever finds too little room makes drain() empty the buffer first. The first write error stays
 * in error_ and stops later writes.
 */
#include "record_writer.h"

#include <cstring>

#include "platform.h"

namespace listing {

RecordWriter::RecordWriter(OutputSink sink, bool flush_each_record)
    : sink_(sink), flush_each_record_(flush_each_record) {}

void RecordWriter::put(std::string_view text) {
    if (text.size() > buffer_size - used_) {
        // Earlier bytes must leave first, or a directly written text would overtake them.
        drain();
        // A text larger than the whole buffer goes out directly.
        if (text.size() >= buffer_size) {
            if (error_ == 0) error_ = sink_.write(sink_.context, text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
}

void RecordWriter::put_decimal(std::uint16_t value) {
    char digits[5];
    char* p = digits + sizeof digits;
    unsigned v = value;
    // Runs at least once, so 0 gives "0"; 65535 fills all five places.
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    put_digits(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

void RecordWriter::put_hex(std::uint16_t value) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    char digits[4];
    char* p = digits + sizeof digits;
    unsigned v = value;
    do {
        *--p = hex_digits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    put_digits(p, static_cast<std::size_t>(digits + sizeof digits - p));
}

void RecordWriter::end_record() {
    put(platform::line_end);
    if (flush_each_record_) drain();
}

bool RecordWriter::flush() {
    drain();
    return error_ == 0;
}

void RecordWriter::drain() {
    if (used_ > 0 && error_ == 0) error_ = sink_.write(sink_.context, buffer_, used_);
    // Emptied even after a failure, so put() still finds room and later output is dropped.
    used_ = 0;
}

}  // namespace listing
