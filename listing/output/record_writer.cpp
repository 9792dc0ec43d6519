#include "output/record_writer.h"

#include <cstddef>

namespace listing {

RecordWriter::RecordWriter(OutputSink sink, bool flush_each_record)
    : sink_(sink), flush_each_record_(flush_each_record) {
    // A store past the buffer is a store past the writer, which the tests
    // and AddressSanitizer can see.
    static_assert(offsetof(RecordWriter, buffer_) + buffer_size == sizeof(RecordWriter), "the buffer must end the writer");
}

void RecordWriter::append(std::string_view text) {
    if (text.size() > buffer_size - used_) {
        write_buffer();
        // A text larger than the whole buffer goes out directly.
        if (text.size() >= buffer_size) {
            if (error_ == 0) error_ = sink_.write(sink_.context, text.data(), text.size());
            return;
        }
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
}

bool RecordWriter::flush() {
    write_buffer();
    return error_ == 0;
}

void RecordWriter::write_buffer() {
    if (used_ > 0 && error_ == 0) error_ = sink_.write(sink_.context, buffer_, used_);
    used_ = 0;
}

}  // namespace listing
