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

namespace {

// What an empty text points to: padding and nothing else.
constexpr char no_text[read_margin] = {};

}  // namespace

bool OwnedText::assign(std::string_view text) {
    size_ = 0;
    if (text.empty()) return true;
    if (text.size() > bytes_.size() && !bytes_.resize(text.size())) return false;
    std::memcpy(bytes_.data(), text.data(), text.size());
    size_ = text.size();
    return true;
}

PaddedText OwnedText::text() const {
    return PaddedText::assume_padded(size_ == 0 ? std::string_view(no_text, 0) : std::string_view(bytes_.data(), size_));
}

}  // namespace listing
