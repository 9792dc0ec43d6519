#include "code_data_filter.h"

#include <cstring>

#include "fields.h"
#include "location_number.h"
#include "phrase.h"

namespace cdlist {

using namespace listing;

namespace {

// "type public", "type resource" and "type lmem" all begin with "type ".
constexpr std::string_view type_phrase = "type ";
constexpr std::string_view listed_types[] = {"public", "resource", "lmem"};

// Whether the line holds one of the listed type phrases anywhere: one pass
// over the places where "type " stands, instead of one for each phrase.
bool is_listed(std::string_view line) {
    for (std::size_t at = find_phrase(line, type_phrase); at != no_phrase;) {
        line = part_from(line, at + type_phrase.size());
        for (std::string_view type : listed_types)
            if (line.starts_with(type)) return true;
        at = find_phrase(line, type_phrase);
    }
    return false;
}

}  // namespace

bool CodeDataFilter::segment_line(std::string_view line) {
    current_ = is_listed(line) ? ++counter_ : 0;
    number_text_[0] = ' ';
    char* end = write_decimal(number_text_ + 1, current_);
    *end++ = ' ';
    number_text_size_ = static_cast<std::size_t>(end - number_text_);
    return true;
}

// Inlined: it is the one thing done for every record.
[[gnu::always_inline]] inline void CodeDataFilter::write_record(char kind, std::uint16_t location,
                                                                 std::string_view name, const Line& line,
                                                                 RecordWriter& out) const {
    // "C <segment> <location> ", then the name, which may be of any length.
    char* p = out.reserve(1 + sizeof number_text_ + 4 + 1 + short_text + platform::line_end.size());
    *p++ = kind;
    std::memcpy(p, number_text_, sizeof number_text_);
    p = write_hex(p + number_text_size_, location);
    *p++ = ' ';
    if (copies_in_one_piece(name, line.readable_end())) {
        std::memcpy(p, name.data(), short_text);
        out.end_record_at(p + name.size());
        return;
    }
    out.commit(p);
    out.put(name);
    out.end_record();
}

void CodeDataFilter::symbol_line(const Line& line, RecordWriter& out) {
    if (current_ == 0) return;
    const SymbolLine symbol = split_symbol_line(line);
    std::string_view rest = symbol.description;

    const std::size_t procedure = find_phrase(line, rest, procedure_at);
    if (procedure != no_phrase) {
        rest = part_from(rest, procedure + procedure_phrase.size());
        const LocationNumber number = read_location_number(rest, line.readable_end());
        // A variable is looked for only behind the procedure's number.
        rest = part_from(rest, number.end);
        write_record('C', low_16_bits(number.value), symbol.name, line, out);
    }
    const std::size_t variable = find_phrase(line, rest, variable_at);
    if (variable != no_phrase) {
        const std::string_view number_text = part_from(rest, variable + variable_phrase.size());
        const LocationNumber number = read_location_number(number_text, line.readable_end());
        write_record('D', low_16_bits(number.value), symbol.name, line, out);
    }
}

}  // namespace cdlist
