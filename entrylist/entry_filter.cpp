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
    // The name is kept with the space that follows it in a record.
    if (field.size() + 1 > name_capacity_) {
        void* bigger = std::realloc(name_, field.size() + 1);
        if (bigger == nullptr) {
            name_size_ = 0;
            return false;
        }
        name_ = static_cast<char*>(bigger);
        name_capacity_ = field.size() + 1;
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

    const LocationNumber number = read_location_number(description.substr(number_at));
    out.put(std::string_view(name_, name_size_ + 1));
    char* p = write_decimal(out.reserve(8 + 1), low_16_bits(number.value));
    *p++ = ' ';
    out.commit(p);
    out.put(symbol.name);
    out.end_record();
}

}  // namespace entrylist
