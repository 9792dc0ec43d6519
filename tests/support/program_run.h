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

// Whether commands run by a POSIX shell, which the tests of pipes, closed
// descriptors and resource limits need; on Windows they run by cmd.exe.
#if defined(_WIN32)
inline constexpr bool posix_shell = false;
#else
inline constexpr bool posix_shell = true;
#endif

// Runs command with standard input from a file that holds input and
// standard output and error to files (POSIX: `( command ) < in > out 2> err`,
// so that redirections inside command win).
ProgramRun run_shell(const std::string& command, std::string_view input);

std::string read_file(const std::string& path);
void write_file(const std::string& path, std::string_view data);

// Quotes a path for the shell (on Windows, with backslashes for slashes).
std::string quoted(const std::string& path);

}  // namespace testing_support
