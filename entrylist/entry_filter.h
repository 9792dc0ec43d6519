// The global-entry rule: for each procedure or class marked "global entry",
// the record "<segment name> <location> <symbol name>".
#pragma once

#include <cstddef>
#include <string_view>

#include "listing_reader.h"

namespace entrylist {

class EntryFilter {
public:
    static constexpr listing::PhraseSet phrases{listing::procedure_at, listing::class_at, listing::global_entry};

    // The fourth field of the Segment line becomes the current segment name;
    // a line with fewer fields leaves it empty. False if memory for the name
    // could not be had.
    bool segment_line(const listing::Line& line);

    void symbol_line(const listing::Line& line, listing::RecordWriter& out);

    // What it keeps of a line of length characters: the longest segment
    // name that such a line holds, behind the shortest three fields
    // before it, "Segment 1 a ".
    static constexpr std::size_t before_shortest_name = listing::segment_opening.size() + std::string_view("1 a ").size();
    static constexpr std::size_t copy_size_for_line(std::size_t length) {
        return length > before_shortest_name ? length - before_shortest_name : 0;
    }

private:
    // Copied, since the line it comes from is gone with the next read.
    listing::OwnedText segment_name_;
};

}  // namespace entrylist
