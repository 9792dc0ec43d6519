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
    if (field.size() > name_capacity_) {
        void* bigger = std::realloc(name_, field.size());
        if (bigger == nullptr) {
            name_size_ = 0;
            return false;
        }
        name_ = static_cast<char*>(bigger);
        name_capacity_ = field.size();
    }
    if (!field.empty()) std::memcpy(name_, field.data(), field.size());
    name_size_ = field.size();
    return true;
}

void EntryFilter::symbol_line(const Line& line, RecordWriter& out) {
    if (name_size_ == 0) return;
    const SymbolLine symbol = split_symbol_line(line);
    const std::string_view description = symbol.description;

    std::size_t number_at = find_phrase(line, description, procedure_phrase);
    if (number_at != no_phrase) {
        number_at += procedure_phrase.size();
    } else {
        number_at = find_phrase(line, description, class_phrase);
        if (number_at == no_phrase) return;
        number_at += class_phrase.size();
    }
    if (find_phrase(line, description, global_entry_phrase) == no_phrase) return;

    const LocationNumber number = read_location_number(description.substr(number_at));
    out.put(segment_name());
    out.put(' ');
    out.put_decimal(low_16_bits(number.value));
    out.put(' ');
    out.put(symbol.name);
    out.end_record();
}

}  // namespace entrylist
