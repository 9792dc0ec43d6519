// What every fuzz target checks of a filter, on any bytes: it succeeds
// (or refuses UTF-16 or UTF-32 text, and writes nothing), its table is the same
// whatever the read block size, every line of it is a
// well-formed record or comment, and it is no longer than the input allows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "in_memory.h"

namespace fuzzing {

[[noreturn]] inline void fail(const char* what, std::string_view line = {}) {
    std::fprintf(stderr, "property broken: %s: \"%.*s\"\n", what, static_cast<int>(line.size()), line.data());
    std::abort();
}

inline bool is_field(std::string_view s, std::string_view forbidden) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == '\0' || forbidden.find(c) != std::string_view::npos) return false;
    return true;
}

// Digits of the given base, without leading zeros, of at most max_digits.
inline bool is_number(std::string_view s, std::string_view digits, std::size_t max_digits) {
    if (s.empty() || s.size() > max_digits || (s.size() > 1 && s[0] == '0')) return false;
    for (char c : s)
        if (digits.find(c) == std::string_view::npos) return false;
    return true;
}

inline bool is_comment(std::string_view line) {
    return line.starts_with("; protocol:") && line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// The first byte of the fuzz input picks the block size; the rest is the
// listing.
// is_record checks one output line that is not a comment; records_per_line
// and bytes_per_record bound the output by the input's lines.
template <listing::Filter Filter, class IsRecord>
void check_filter(const std::uint8_t* data, std::size_t size, IsRecord is_record, std::size_t records_per_line,
                  std::size_t (*bytes_per_record)(std::size_t longest_line)) {
    if (size == 0) return;
    // Small blocks of every size near the 64 bytes of an index word, some
    // larger ones, and the size the programs use.
    const unsigned pick = data[0];
    const std::size_t block = pick < 100   ? 1 + pick % 67
                              : pick < 200 ? 1 + (pick - 100) * 3
                                           : listing::default_block_size;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    using testing_support::run_in_memory;
    const testing_support::MemoryRun table = run_in_memory<Filter>(input, block);
    // UTF-16 and UTF-32 text is refused, and nothing else is.
    using namespace std::string_view_literals;
    const bool utf32 = input.starts_with("\xFF\xFE\0\0"sv) || input.starts_with("\0\0\xFE\xFF"sv);
    const bool utf16 = !utf32 && (input.starts_with("\xFF\xFE") || input.starts_with("\xFE\xFF"));
    const listing::input_encoding mark = utf32   ? listing::input_encoding::utf32_mark
                                      : utf16 ? listing::input_encoding::utf16_mark
                                              : listing::input_encoding::text;
    if (listing::is_refused(table.result.encoding) != (utf16 || utf32) ||
        (listing::is_refused(table.result.encoding) && table.result.encoding != mark))
        fail("UTF-16 or UTF-32 text told wrongly", input.substr(0, 4));
    if (utf16 || utf32) {
        if (!table.output.empty()) fail("a table from UTF-16 text", table.output);
        return;
    }
    if (table.result.read_error != 0 || table.result.write_error != 0 || table.result.out_of_memory)
        fail("the run failed");
    if (run_in_memory<Filter>(input, input.size() + 1).output != table.output)
        fail("the table differs when read in one block");
    if (run_in_memory<Filter>(input, 1).output != table.output) fail("the table differs when read a byte at a time");

    std::size_t lines = 1, longest = 0, length = 0;
    for (char c : input) {
        if (c == '\n') {
            ++lines;
            length = 0;
        } else if (++length > longest) {
            longest = length;
        }
    }
    std::size_t output_lines = 0;
    for (std::size_t start = 0; start < table.output.size();) {
        const std::size_t end = table.output.find('\n', start);
        if (end == std::string::npos) fail("the table ends inside a line", std::string_view(table.output).substr(start));
        const std::string_view line = std::string_view(table.output).substr(start, end - start);
        if (!is_comment(line) && !is_record(line)) fail("malformed line", line);
        if (line.size() > bytes_per_record(longest)) fail("line longer than the input allows", line);
        ++output_lines;
        start = end + 1;
    }
    if (output_lines > lines * records_per_line) fail("more lines than the input allows");
}

}  // namespace fuzzing
