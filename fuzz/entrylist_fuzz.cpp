// libFuzzer target: arbitrary bytes through the real reader and entrylist.
#include "entry_filter.h"
#include "fuzz_check.h"

namespace {

// "<segment name> <0-65535> <symbol name>"
bool is_entry_record(std::string_view line) {
    const std::size_t a = line.find(' ');
    const std::size_t b = a == std::string_view::npos ? a : line.find(' ', a + 1);
    if (b == std::string_view::npos) return false;
    const std::string_view number = line.substr(a + 1, b - a - 1);
    return fuzzing::is_field(line.substr(0, a), " \t,:\n\r") &&
           fuzzing::is_number(number, "0123456789", 5) && std::stoul(std::string(number)) <= 65535 &&
           fuzzing::is_field(line.substr(b + 1), " \t:\n\r");
}

// The segment name and the symbol name each come from one input line.
std::size_t entry_record_bound(std::size_t longest_line) { return 2 * longest_line + 7; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::check_filter<entrylist::EntryFilter>(data, size, is_entry_record, 1, entry_record_bound);
    return 0;
}
