/*
 * Runs a shell command with its standard streams tied to files in a scratch directory, then hands
 * back what those files hold and the exit status. run_shell writes the input first, waits in
 * std::system, reads both results and only then removes the directory. The process id and an
 * atomic counter in the directory's name keep runs of parallel processes and threads apart.
 */
#include "program_run.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#if defined(_WIN32)
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace testing_support {
namespace {

int process_id() {
#if defined(_WIN32)
    return ::_getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

// The exit status of a command from what std::system returned.
int exit_status(int raw) {
#if defined(_WIN32)
    return raw;
#else
    // A raw status that holds exit code 3 gives 3, and one that holds signal 9 gives 128 + 9 =
    // 137.
    if (raw != -1 && WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (raw != -1 && WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
#endif
}

std::filesystem::path scratch_dir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("listing-test-" + std::to_string(process_id()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened reads as an empty string, not as an error.
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string quoted(const std::string& path) {
#if defined(_WIN32)
    std::string q = "\"";
    for (char c : path) q += c == '/' ? '\\' : c;
    return q + "\"";
#else
    std::string q = "'";
    for (char c : path) {
        // A single quote cannot stand inside single quotes, so it closes them, adds an escaped
        // quote and opens them again: it's becomes 'it'\''s'.
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
#endif
}

ProgramRun run_shell(const std::string& command, std::string_view input) {
    const auto dir = scratch_dir();
    const std::string in = (dir / "in").string(), out = (dir / "out").string(), err = (dir / "err").string();
    write_file(in, input);
#if defined(_WIN32)
    // cmd.exe /c drops the first and the last quote of its line: give it a pair to drop.
    const std::string line = "\"" + command + " < " + quoted(in) + " > " + quoted(out) + " 2> " + quoted(err) + "\"";
#else
    // Without the parentheses, "a | b" would have its input redirected into b instead of a.
    const std::string line = "( " + command + " ) < " + quoted(in) + " > " + quoted(out) + " 2> " + quoted(err);
#endif
    ProgramRun run;
    run.status = exit_status(std::system(line.c_str()));
    run.out = read_file(out);
    run.err = read_file(err);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace testing_support
