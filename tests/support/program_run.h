// Runs a built program through the shell, with a given standard input, and
// collects what it wrote and how it exited.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

struct ProgramRun {
    std::string out;
    std::string err;
    int status;  // exit status, or 128 + signal number
};

// Runs `( command ) < input > out 2> err`; redirections inside command win.
ProgramRun run_shell(const std::string& command, std::string_view input);

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view data);

// Quotes a path for the shell.
std::string quoted(const std::string& path);

}  // namespace testing_support
