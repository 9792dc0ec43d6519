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
    // char, Decimal, DecimalText, Hex) in order, and the platform's line
    // end. The line goes out at once if each one must. Inlined, since most
    // pieces fold to a few stores.
    template <class... Pieces>
    [[gnu::always_inline]] void write_record(const Pieces&... pieces) {
        const std::size_t room = (room_for(pieces) + ... + platform::line_end.size());
        if (room > buffer_size - used_) {
            if (room > buffer_size) {
                write_record_in_parts(pieces...);
                return;
            }
            drain();
        }
        char* p = buffer_ + used_;
        ((p = place(p, pieces)), ...);
        p = place(p, platform::line_end);
        used_ = static_cast<std::size_t>(p - buffer_);
        if (flush_each_record_) drain();
    }

    // Writes what is buffered; false if any write so far has failed.
    bool flush();

    // After the first failed write, output is dropped and error() tells why.
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }

private:
    // The bytes that place() may store for a piece, and stores them.
    static constexpr std::size_t room_for(char) { return 1; }
    static constexpr std::size_t room_for(std::string_view text) { return text.size(); }
    static constexpr std::size_t room_for(PaddedText text) {
        return text.size() <= over_read::fixed_copy ? over_read::fixed_copy : text.size();
    }
    static constexpr std::size_t room_for(Decimal) { return decimal_room; }
    static constexpr std::size_t room_for(Hex) { return hex_room; }
    static constexpr std::size_t room_for(const DecimalText&) { return decimal_room; }

    static char* place(char* p, char c) {
        *p = c;
        return p + 1;
    }
    static char* place(char* p, std::string_view text) {
        std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    // A short text is copied in one fixed piece: no call, and no branch on
    // its size.
    static char* place(char* p, PaddedText text) {
        if (text.size() <= over_read::fixed_copy)
            std::memcpy(p, text.data(), over_read::fixed_copy);
        else
            std::memcpy(p, text.data(), text.size());
        return p + text.size();
    }
    static char* place(char* p, Decimal number) { return write_decimal(p, number.value); }
    static char* place(char* p, Hex number) { return write_hex(p, number.value); }
    static char* place(char* p, const DecimalText& number) { return number.store(p); }

    // A record larger than the buffer (a name of 100,000 bytes): piece by
    // piece, each text through the buffer or, if it is larger, around it.
    template <class... Pieces>
    void write_record_in_parts(const Pieces&... pieces) {
        (put(pieces), ...);
        put(platform::line_end);
        if (flush_each_record_) drain();
    }
    void put(std::string_view text);
    void put(PaddedText text) { put(text.view()); }
    // A char or a number: placed aside, then put as a text.
    template <class Piece>
    void put(const Piece& piece) {
        char digits[decimal_room];
        static_assert(room_for(Piece{}) <= sizeof digits);
        put(std::string_view(digits, static_cast<std::size_t>(place(digits, piece) - digits)));
    }

    void drain();

    OutputSink sink_;
    bool flush_each_record_;
    int error_ = 0;
    std::size_t used_ = 0;
    char buffer_[buffer_size];
};

// A text that outlives the line it was copied from, such as a segment
// name, kept padded so that the writer copies it as fast as a text of the
// line.
class OwnedText {
public:
    // Replaces the text with a copy of text. False, and the text is empty,
    // if memory for it could not be had.
    bool assign(std::string_view text);

    PaddedText text() const;
    bool empty() const { return size_ == 0; }

private:
    PaddedBuffer bytes_{true};  // grows to the longest text, no further
    std::size_t size_ = 0;
};

}  // namespace listing
