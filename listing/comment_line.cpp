/*
 * Scans a line for its first comment_end byte and writes what precedes it, or everything if none
 * occurs.
 */
#include "comment_line.h"

#include "separator_set.h"

namespace listing {

void write_comment_line(const Line& line, RecordWriter& out) {
    const PaddedText text = line.padded_text();
    std::size_t length = 0;
    while (length < text.size() && !comment_end.contains(text.data()[length])) ++length;
    out.write_record(std::string_view("; "), text.first(length));
}

}  // namespace listing
