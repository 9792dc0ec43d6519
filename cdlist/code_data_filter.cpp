#include "code_data_filter.h"

namespace cdlist {

using namespace listing;

namespace {

// "type public", "type resource" or "type lmem" anywhere: each "type " in
// the line, and what follows it.
constexpr std::string_view type_word = "type ";
constexpr std::string_view listed_types[] = {"public", "resource", "lmem"};

bool is_listed(std::string_view line) {
    for (std::size_t at = line.find(type_word); at != std::string_view::npos; at = line.find(type_word, at + 1)) {
        std::string_view rest = line;
        rest.remove_prefix(at + type_word.size());
        for (std::string_view type : listed_types)
            if (rest.starts_with(type)) return true;
    }
    return false;
}

}  // namespace

bool CodeDataFilter::segment_line(const Line& line) {
    current_ = is_listed(line.text()) ? ++counter_ : 0;
    // Made once a segment, for its records; an unlisted one has none.
    if (current_ != 0) current_text_ = DecimalText(current_);
    return true;
}

void CodeDataFilter::symbol_line(const Line& line, RecordWriter& out) {
    if (current_ == 0) return;
    const SymbolLine symbol = split_symbol_line(line);
    Description rest = symbol.description;

    const std::size_t procedure = rest.find_phrase(procedure_at);
    if (procedure != no_position) {
        const LocationNumber number = rest.number_after(procedure_at, procedure);
        // A variable is looked for only behind the procedure's number.
        rest = rest.rest_from(number.end);
        out.write_record('C', ' ', current_text_, ' ', Hex{low_16_bits(number.value)}, ' ', symbol.name);
    }
    const std::size_t variable = rest.find_phrase(variable_at);
    if (variable != no_position) {
        const LocationNumber number = rest.number_after(variable_at, variable);
        out.write_record('D', ' ', current_text_, ' ', Hex{low_16_bits(number.value)}, ' ', symbol.name);
    }
}

}  // namespace cdlist
