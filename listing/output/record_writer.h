// Output: the record writer, whose output lines are gathered in one buffer
// and written when it fills, at the end, or after every record when the
// reader is a person; and the texts it copies that outlive their line. A
// record is written in one call, from its pieces; the writer knows no
// record format, only how to put pieces fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "output/number_format.h"
#include "platform/platform.h"
#include "read/line_reader.h"

namespace listing {

// Pieces of a record besides texts and single characters: a number of 16
// bits in decimal or in lower-case hexadecimal (or a DecimalText, written
// out before).
struct Decimal {
    std::uint16_t value;
};
struct Hex {
    std::uint16_t value;
};

class RecordWriter {
public:
    static constexpr std::size_t buffer_size = platform::this_system.output_buffer_size;

    RecordWriter(OutputSink sink, bool flush_each_record);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Writes one output line: the pieces (std::string_view, PaddedText,
    // char, Decimal, DecimalText, Hex) in order, and then the platform's
    // line end. When each record must go out at once, the line is written
    // before this returns. It is inlined, since most pieces fold to a few
    // stores.
    template <class... Pieces>
    [[gnu::always_inline]] void write_record(const Pieces&... pieces) {
        const std::size_t room = (stored_size(pieces) + ... + platform::line_end.size());
        if (room > buffer_size - used_) {
            if (room > buffer_size) {
                write_record_in_parts(pieces...);
                return;
            }
            write_buffer();
        }
        char* p = buffer_ + used_;
        ((p = store(p, pieces)), ...);
        p = store(p, platform::line_end);
        used_ = static_cast<std::size_t>(p - buffer_);
        if (flush_each_record_) write_buffer();
    }

    // Writes what is buffered. Returns false if any write so far has
    // failed.
    bool flush();

    // After the first failed write, all further output is dropped, and
    // error() tells the system's code of the failure.
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    // How many bytes store() writes for a piece, which may be more than the
    // piece's own; and store(), which writes them at p and returns the end
    // of the piece's own bytes.
    static constexpr std::size_t stored_size(char) { return 1; }
    static constexpr std::size_t stored_size(std::string_view text) { return text.size(); }
    static constexpr std::size_t stored_size(PaddedText text) {
        return text.size() <= over_read::fixed_copy ? over_read::fixed_copy : text.size();
    }
    static constexpr std::size_t stored_size(Decimal) { return decimal_room; }
    static constexpr std::size_t stored_size(Hex) { return hex_room; }
    static constexpr std::size_t stored_size(const DecimalText&) { return decimal_room; }

    static char* store(char* p, char c) {
        *p = c;
        return p + 1;
    }
    static char* store(char* p, std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    // A short text is copied in one fixed piece, with no call and no branch
    // on its size: the bytes behind it are its padding, and those behind
    // its end in the buffer are overwritten by the next piece.
    static char* store(char* p, PaddedText text) {
        if (text.size() <= over_read::fixed_copy)
            std::memcpy(p, text.data(), over_read::fixed_copy);
        else
            std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    static char* store(char* p, Decimal number) { return write_decimal(p, number.value); }
    static char* store(char* p, Hex number) { return write_hex(p, number.value); }
    static char* store(char* p, const DecimalText& number) { return number.store(p); }

    // Writes a record that is larger than the buffer (a name of 100,000
    // bytes) piece by piece: each text goes through the buffer or, if it is
    // larger, straight to the sink.
    template <class... Pieces>
    void write_record_in_parts(const Pieces&... pieces) {
        (append(pieces), ...);
        append(platform::line_end);
        if (flush_each_record_) write_buffer();
    }
    void append(std::string_view text);
    void append(PaddedText text) { append(text.view()); }
    // Appends a char or a number, made in a small array first.
    template <class Piece>
    void append(const Piece& piece) {
        char digits[decimal_room];
        static_assert(stored_size(Piece{}) <= sizeof digits);
        append(std::string_view(digits, static_cast<std::size_t>(store(digits, piece) - digits)));
    }

    // Writes what is buffered to the sink, unless a write has failed, and
    // empties the buffer.
    void write_buffer();

    OutputSink sink_;
    bool flush_each_record_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buffer_[buffer_size];
};

}  // namespace listing
