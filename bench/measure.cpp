// measure [--repeat N] [--input FILE] -- COMMAND [ARG...] [-- COMMAND [ARG...]]...
// Runs the commands in turn, N rounds of one run each (default 1), with
// standard input from FILE (or this program's own standard input, for one
// command and one run) and standard output to /dev/null, and prints for
// each command, in order, "<median wall seconds> <peak resident KiB>".
// Taking turns keeps a drift of the machine's speed out of the ratios.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

[[noreturn]] void usage() {
    std::fputs("usage: measure [--repeat N] [--input FILE] -- COMMAND [ARG...] [-- COMMAND [ARG...]]...\n", stderr);
    std::exit(2);
}

struct Figures {
    std::vector<double> times;
    long peak_kib = 0;
};

// One run of command; false if it could not be run or failed.
bool run_once(char** command, const char* input, Figures& figures) {
    const double start = now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (input != nullptr) {
            const int fd = open(input, O_RDONLY);
            if (fd < 0 || dup2(fd, 0) < 0) _exit(126);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0) _exit(126);
        execvp(command[0], command);
        _exit(127);
    }
    int status = 0;
    rusage usage_of_child{};
    if (wait4(pid, &status, 0, &usage_of_child) < 0) return false;
    figures.times.push_back(now() - start);
    figures.peak_kib = std::max(figures.peak_kib, usage_of_child.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int repeat = 1;
    const char* input = nullptr;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--input") == 0 && i + 1 < argc)
            input = argv[++i];
        else
            usage();
    }
    // Each command runs from behind a "--" to the next one, which becomes
    // its argv's end.
    std::vector<char**> commands;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") != 0) continue;
        argv[i] = nullptr;
        if (i + 1 < argc && std::strcmp(argv[i + 1], "--") != 0) commands.push_back(argv + i + 1);
    }
    if (commands.empty() || repeat < 1) usage();
    if (input == nullptr && (repeat > 1 || commands.size() > 1)) usage();

    std::vector<Figures> figures(commands.size());
    for (int round = 0; round < repeat; ++round) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            if (!run_once(commands[c], input, figures[c])) {
                std::fprintf(stderr, "measure: %s failed\n", commands[c][0]);
                return 1;
            }
        }
    }
    for (Figures& f : figures) {
        std::sort(f.times.begin(), f.times.end());
        std::printf("%.6f %ld\n", f.times[f.times.size() / 2], f.peak_kib);
    }
    return 0;
}
