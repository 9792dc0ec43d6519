#include "command_line.h"

#include <string>

#include "platform.h"
#include "record_writer.h"
#include "run_result.h"
#include "version.h"

namespace listing {

command read_command_line(int argc, char** argv) {
    if (argc == 2) {
        const std::string_view argument = argv[1];
        if (argument == "--help") return command::show_help;
        if (argument == "--version") return command::show_version;
    }
    return command::run_filter;
}

int show(const ProgramText& program, command what) {
    platform::prepare_standard_streams();
    RecordWriter out(platform::standard_output(), false);
    const std::string version = std::string(program.name) + " (listing filters) " LISTING_VERSION
                                "\n"
                                "Copyright (C) 2026 the listing filters authors\n"
                                "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                "This is free software: you are free to change and redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n";
    // Line by line, so that each ends in the platform's line end.
    std::string_view text = what == command::show_help ? program.help : std::string_view(version);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.write_record(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    out.flush();
    RunResult result;
    result.write_error = out.error();
    return report_outcome(program.name, result);
}

void warn_of_ignored_arguments(const ProgramText& program, int argc) {
    if (argc <= 1) return;
    const std::string message =
        std::string(program.name) + ": arguments ignored; the listing is read from standard input\n";
    platform::write_standard_error(message);
}

}  // namespace listing
