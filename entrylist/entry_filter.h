// The global-entry rule: for each procedure or class marked "global entry",
// the record "<segment name> <location> <symbol name>".
#pragma once

#include <cstddef>
#include <string_view>

#include "line.h"
#include "record_writer.h"

namespace entrylist {

class EntryFilter {
public:
    EntryFilter() = default;
    ~EntryFilter();
    EntryFilter(const EntryFilter&) = delete;
    EntryFilter& operator=(const EntryFilter&) = delete;

    // The fourth field of the Segment line becomes the current segment name;
    // a line with fewer fields leaves it empty. False if memory for the name
    // could not be had.
    bool segment_line(std::string_view line);

    void symbol_line(const listing::Line& line, listing::RecordWriter& out);

private:
    // The name outlives the line it came from, so it is copied, into a
    // buffer that only ever grows.
    char* name_ = nullptr;
    std::size_t name_size_ = 0;
    std::size_t name_capacity_ = 0;
};

}  // namespace entrylist
