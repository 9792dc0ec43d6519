// libFuzzer target: arbitrary bytes through the real reader and cdlist.
#include "code_data_filter.h"
#include "fuzz_check.h"

namespace {

// "C|D <1-65535> <hex> <symbol name>"
bool is_code_data_record(std::string_view line) {
    if (line.size() < 2 || (line[0] != 'C' && line[0] != 'D') || line[1] != ' ') return false;
    const std::size_t a = line.find(' ', 2);
    const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    if (b == std::string_view::npos) return false;
    const std::string_view segment = line.substr(2, a - 2);
    return fuzzing::is_number(segment, "0123456789", 5) && std::stoul(std::string(segment)) >= 1 &&
           std::stoul(std::string(segment)) <= 65535 &&
           fuzzing::is_number(line.substr(a + 1, b - a - 1), "0123456789abcdef", 4) &&
           fuzzing::is_field(line.substr(b + 1), " \t:\n\r");
}

// The symbol name comes from the input line; the rest is at most 14 bytes.
std::size_t code_data_record_bound(std::size_t longest_line) { return longest_line + 14; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_filter<cdlist::CodeDataFilter>(data, size, is_code_data_record, 2, code_data_record_bound);
    return 0;
}
