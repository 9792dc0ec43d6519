// The help and the version, in a system's words: the usage, the options,
// the exit status, where the full documentation is, and the copyright.
#pragma once

#include <initializer_list>
#include <string_view>

#include "program/command_line.h"
#include "version.h"

namespace listing {
namespace steps {

// Whether the build made the text pages that Windows and DOS have for a
// manual (without groff it makes none, and the zip holds none).
#if defined(LISTING_NO_TEXT_PAGES)
inline constexpr bool text_pages_built = false;
#else
inline constexpr bool text_pages_built = true;
#endif

inline constexpr std::string_view exit_status =
    "Exit status: 0 when the listing was read to its end (or to a Ctrl-Z) and the\n"
    "table written; 1 after a read error, a write error, when memory ran out or\n"
    "when the listing is UTF-16 or UTF-32 text.\n";

inline constexpr std::string_view version_text =
    LISTING_COPYRIGHT "\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// One line of pieces. Not inlined: the writer's inlined record for each
// line of the help would make the DOS programs larger by a kilobyte.
[[gnu::noinline]] inline void write_line(RecordWriter& out, std::initializer_list<std::string_view> pieces) {
    char line[128];
    std::size_t n = 0;
    for (std::string_view piece : pieces)
        for (char c : piece)
            if (n < sizeof line) line[n++] = c;
    out.write_record(std::string_view(line, n));
}

// Line by line, so that each ends in the platform's line end.
inline void write_lines(RecordWriter& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end;
        out.write_record(std::string_view(text.data(), length));
        text.remove_prefix(length == text.size() ? length : length + 1);
    }
}

}  // namespace steps

template <const System& system>
void write_help(RecordWriter& out, const ProgramText& program) {
    using namespace steps;
    const std::string_view name = program.command(system);
    write_line(out, {"Usage: ", name, " < LISTING > TABLE"});
    write_line(out, {"  or: ", name, " ", system.help_forms, " | --version"});
    write_lines(out, program.summary);
    write_line(out, {});
    write_lines(out, system.help_options);
    write_line(out, {});
    write_lines(out, exit_status);
    if constexpr (system.text_page_suffix.empty()) {
        write_line(out, {});
        write_line(out, {"Full documentation: man ", name});
    } else if constexpr (text_pages_built) {
        write_line(out, {});
        write_line(out, {"Full documentation: ", name, system.text_page_suffix, ", beside ", name,
                         system.program_suffix});
    }
}

template <const System& system>
void write_version(RecordWriter& out, const ProgramText& program) {
    using namespace steps;
    write_line(out, {program.command(system), " (listing filters) " LISTING_VERSION});
    write_lines(out, version_text);
}

}  // namespace listing
