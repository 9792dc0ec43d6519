#include "program_run.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

std::filesystem::path scratch_dir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("listing-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string quoted(const std::string& path) {
    std::string q = "'";
    for (char c : path) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

ProgramRun run_shell(const std::string& command, std::string_view input) {
    const auto dir = scratch_dir();
    const std::string in = (dir / "in").string(), out = (dir / "out").string(), err = (dir / "err").string();
    write_file(in, input);
    const std::string line = "( " + command + " ) < " + quoted(in) + " > " + quoted(out) + " 2> " + quoted(err);
    const int raw = std::system(line.c_str());
    ProgramRun run;
    if (raw != -1 && WIFEXITED(raw))
        run.status = WEXITSTATUS(raw);
    else if (raw != -1 && WIFSIGNALED(raw))
        run.status = 128 + WTERMSIG(raw);
    else
        run.status = -1;
    run.out = read_file(out);
    run.err = read_file(err);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace testing_support
