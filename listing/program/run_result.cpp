/*
 * Turns the result of a finished run into messages and an exit status. The checks are independent,
 * so one run can report several things, such as a read error and then a write error. Advice on
 * encodings goes through a helper that appends the system's own conversion.
 */
#include "program/run_result.h"

#include <string_view>

#include "platform/platform.h"
#include "program/message.h"

namespace listing {

namespace {

// "tool: " and text, then the conversion in parentheses, kept on one line.
void report_with_conversion(std::string_view tool, std::string_view text, std::string_view conversion) {
    Message message(platform::this_system, tool);
    message.add(text).add(" ");
    message.begin_whole_piece();
    message.add("(").add(conversion).add(")");
    message.end_whole_piece();
    report(message);
}

}  // namespace

int report_outcome(std::string_view tool, const RunResult& result) {
    const System& system = platform::this_system;
    if (looks_like_utf16(result.encoding))
        report_with_conversion(tool,
                               "the listing looks like UTF-16 text without a byte order mark; if it is, convert it to "
                               "8-bit text first",
                               result.encoding == input_encoding::utf16le_text ? system.utf16le_conversion
                                                                               : system.utf16be_conversion);
    if (result.read_error != 0) report(tool, {"read error: ", platform::error_text(result.read_error)});
    if (result.out_of_memory) report(tool, {"out of memory"});
    // A refused listing sets neither read_error nor out_of_memory: the reader stops in the
    // wide_text state, which run_filter copies to no field, so the encoding alone tells of it.
    if (result.encoding == input_encoding::utf16_mark)
        report_with_conversion(tool, "the listing is UTF-16 text; convert it to 8-bit text first", system.utf16_conversion);
    if (result.encoding == input_encoding::utf32_mark)
        report_with_conversion(tool, "the listing is UTF-32 text; convert it to 8-bit text first", system.utf32_conversion);
    if (result.write_error != 0) report(tool, {"write error: ", platform::error_text(result.write_error)});
    // The warning for unmarked UTF-16 is no failure: utf16le_text with no errors returns 0, while
    // utf16_mark returns 1.
    const bool failed = result.read_error != 0 || result.out_of_memory || is_refused(result.encoding) ||
                        result.write_error != 0;
    return failed ? 1 : 0;
}

}  // namespace listing
