#include "entry_filter.h"

#include <cstdlib>
#include <cstring>

#include "fields.h"
#include "location_number.h"
#include "phrase.h"

namespace entrylist {

using namespace listing;

EntryFilter::~EntryFilter() { std::free(name_); }

bool EntryFilter::segment_line(std::string_view line) {
    FieldCursor cursor = cursor_at_start(line);
    std::string_view field;
    for (int i = 0; i < 4; ++i) field = next_field(cursor, segment_separators);
    // The name is kept with the space that follows it in a record, in a
    // buffer that a short name can be copied from in one piece.
    if (field.size() + 1 > name_capacity_) {
        const std::size_t capacity = field.size() + 1 < short_text ? short_text : field.size() + 1;
        void* bigger = std::realloc(name_, capacity);
        if (bigger == nullptr) {
            name_size_ = 0;
            return false;
        }
        name_ = static_cast<char*>(bigger);
        name_capacity_ = capacity;
    }
    if (!field.empty()) std::memcpy(name_, field.data(), field.size());
    name_[field.size()] = ' ';
    name_size_ = field.size();
    return true;
}

void EntryFilter::symbol_line(const Line& line, RecordWriter& out) {
    // No record without "global entry", so a line without its first two
    // bytes anywhere is passed over at once.
    if (name_size_ == 0 || !line.has_class(global_class)) return;
    const SymbolLine symbol = split_symbol_line(line);
    const std::string_view description = symbol.description;

    std::size_t number_at = find_phrase(line, description, procedure_at);
    if (number_at != no_phrase) {
        number_at += procedure_phrase.size();
    } else {
        number_at = find_phrase(line, description, class_at);
        if (number_at == no_phrase) return;
        number_at += class_phrase.size();
    }
    if (find_phrase(line, description, global_entry) == no_phrase) return;

    const LocationNumber number = read_location_number(part_from(description, number_at), line.readable_end());
    const std::uint16_t location = low_16_bits(number.value);
    const std::string_view segment(name_, name_size_ + 1);
    if (copies_in_one_piece(segment, name_ + name_capacity_) &&
        copies_in_one_piece(symbol.name, line.readable_end())) {
        char* p = out.reserve(short_text + 8 + 1 + short_text + platform::line_end.size());
        std::memcpy(p, name_, short_text);
        p = write_decimal(p + segment.size(), location);
        *p++ = ' ';
        std::memcpy(p, symbol.name.data(), short_text);
        out.end_record_at(p + symbol.name.size());
        return;
    }
    out.put(segment);
    char* p = write_decimal(out.reserve(8 + 1), location);
    *p++ = ' ';
    out.commit(p);
    out.put(symbol.name);
    out.end_record();
}

}  // namespace entrylist
