#include "entry_filter.h"

namespace entrylist {

using namespace listing;

bool EntryFilter::segment_line(const Line& line) {
    // The fourth field names the segment.
    FieldCursor cursor = cursor_at_start(line.text());
    std::string_view field;
    for (int i = 0; i < 4; ++i) field = next_field(cursor, segment_separators);
    return segment_name_.assign(field);
}

void EntryFilter::symbol_line(const Line& line, RecordWriter& out) {
    // Until a Segment line names one, there is no segment to list in; and
    // without "global entry" there is no record, so a line that cannot hold
    // it is not even split.
    if (segment_name_.empty() || !line.may_hold(global_entry)) return;
    const SymbolLine symbol = split_symbol_line(line);
    const Description& description = symbol.description;
    if (description.find_phrase(global_entry) == no_position) return;
    const std::size_t procedure = description.find_phrase(procedure_at);
    const std::size_t class_place = procedure == no_position ? description.find_phrase(class_at) : no_position;
    if (procedure == no_position && class_place == no_position) return;

    // The number stands behind "procedure at " if there is one, wherever
    // "class at " stands.
    const LocationNumber number = procedure != no_position ? description.number_after(procedure_at, procedure)
                                                           : description.number_after(class_at, class_place);
    out.write_record(segment_name_.text(), ' ', Decimal{low_16_bits(number.value)}, ' ', symbol.name);
}

}  // namespace entrylist
