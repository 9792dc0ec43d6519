#include "code_data_filter.h"

namespace cdlist {

using namespace listing;

namespace {

constexpr std::string_view listed_types[] = {"type public", "type resource", "type lmem"};

bool is_listed(std::string_view line) {
    for (std::string_view type : listed_types)
        if (find_phrase_bytewise(line, type) != no_position) return true;
    return false;
}

}  // namespace

bool CodeDataFilter::segment_line(std::string_view line) {
    current_ = is_listed(line) ? ++counter_ : 0;
    current_text_ = DecimalText(current_);
    return true;
}

void CodeDataFilter::symbol_line(const Line& line, RecordWriter& out) {
    // Number 0: the current segment is not listed.
    if (current_ == 0) return;
    const SymbolLine symbol = split_symbol_line(line);
    Description rest = symbol.description;

    const std::size_t procedure = rest.find_phrase(procedure_at);
    if (procedure != no_position) {
        const LocationNumber number = rest.number_behind(procedure_at, procedure);
        // A variable is looked for only behind the procedure's number.
        rest = rest.rest_from(number.end);
        out.write_record('C', ' ', current_text_, ' ', Hex{low_16_bits(number.value)}, ' ', symbol.name);
    }
    const std::size_t variable = rest.find_phrase(variable_at);
    if (variable != no_position) {
        const LocationNumber number = rest.number_behind(variable_at, variable);
        out.write_record('D', ' ', current_text_, ' ', Hex{low_16_bits(number.value)}, ' ', symbol.name);
    }
}

}  // namespace cdlist
