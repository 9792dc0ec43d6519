#include "comment_line.h"

#include "fields.h"

namespace listing {

void write_comment_line(std::string_view line, RecordWriter& out) {
    std::size_t length = 0;
    while (length < line.size() && !comment_end.contains(line[length])) ++length;
    out.put("; ");
    out.put(line.substr(0, length));
    out.end_record();
}

}  // namespace listing
