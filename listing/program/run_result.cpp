/*
 * Builds each message in a fixed buffer on the stack and sends it to standard error, and turns a
 * finished run's result into messages and an exit status. report_outcome goes through report for
 * each condition it finds, so one run may print several lines.
 */
#include "program/run_result.h"

#include <string_view>

#include "platform/platform.h"

namespace listing {

void report(std::string_view tool, std::initializer_list<std::string_view> pieces) {
    // One write per message, so that messages of processes sharing a
    // terminal do not interleave within a line.
    char message[512];
    std::size_t n = 0;
    auto append = [&](std::string_view s) {
        // Room for the line end is held back: with a two-byte one, text stops at 510 bytes. An
        // overlong message is cut but still ends its line, and the unchecked copy below cannot
        // overflow.
        for (char c : s)
            if (n < sizeof message - platform::line_end.size()) message[n++] = c;
    };
    append(tool);
    append(": ");
    for (std::string_view piece : pieces) append(piece);
    for (char c : platform::line_end) message[n++] = c;
    platform::write_standard_error({message, n});
}

int report_outcome(std::string_view tool, const RunResult& result) {
    // Only a warning: this field is left out of failed below, so a run with nothing else wrong
    // still returns 0.
    if (result.looks_like_utf16 != unmarked_utf16::none)
        report(tool, {"the listing looks like UTF-16 text without a byte order mark; if it is, convert it to 8-bit text "
                      "first (",
                      result.looks_like_utf16 == unmarked_utf16::little_endian ? platform::utf16le_conversion
                                                                               : platform::utf16be_conversion,
                      ")"});
    // The tests are independent, not a chain: a read error and a write error in one run are both
    // reported.
    if (result.read_error != 0) report(tool, {"read error: ", platform::error_text(result.read_error)});
    if (result.out_of_memory) report(tool, {"out of memory"});
    if (result.wide_text == wide_encoding::utf16)
        report(tool, {"the listing is UTF-16 text; convert it to 8-bit text first (", platform::utf16_conversion, ")"});
    if (result.wide_text == wide_encoding::utf32)
        report(tool, {"the listing is UTF-32 text; convert it to 8-bit text first (", platform::utf32_conversion, ")"});
    if (result.write_error != 0) report(tool, {"write error: ", platform::error_text(result.write_error)});
    const bool failed = result.read_error != 0 || result.out_of_memory || result.wide_text != wide_encoding::none ||
                        result.write_error != 0;
    return failed ? 1 : 0;
}

}  // namespace listing
