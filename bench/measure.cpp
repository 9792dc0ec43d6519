// measure [--repeat N] [--input FILE] [--ratios] -- COMMAND [ARG...] [-- COMMAND [ARG...]]...
// Runs the commands in turn, N rounds of one run each (default 1), with
// standard input from FILE (or this program's own standard input, for one
// command and one run) and standard output to /dev/null, and prints for
// each command, in order, "<median wall seconds> <peak resident KiB>";
// with --ratios, for each command after the first, the median over the
// rounds of its time over the first's in the same round, the order of the
// commands reversed every other round. Taking turns, and ratios of a
// round, keep a drift of the machine's speed out of the ratios.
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
    std::fputs("usage: measure [--repeat N] [--input FILE] [--ratios] -- COMMAND [ARG...] [-- COMMAND [ARG...]]...\n",
               stderr);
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
    bool ratios = false;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--repeat") == 0 && i + 1 < argc)
            repeat = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--input") == 0 && i + 1 < argc)
            input = argv[++i];
        else if (std::strcmp(argv[i], "--ratios") == 0)
            ratios = true;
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
        for (std::size_t k = 0; k < commands.size(); ++k) {
            // For ratios every other round runs the commands the other way
            // round, so that neither gains by always running first or after
            // the other.
            const std::size_t c = ratios && round % 2 == 1 ? commands.size() - 1 - k : k;
            if (!run_once(commands[c], input, figures[c])) {
                std::fprintf(stderr, "measure: %s failed\n", commands[c][0]);
                return 1;
            }
        }
    }
    if (ratios) {
        for (std::size_t c = 1; c < commands.size(); ++c) {
            std::vector<double> r;
            for (int round = 0; round < repeat; ++round) r.push_back(figures[c].times[round] / figures[0].times[round]);
            std::sort(r.begin(), r.end());
            std::printf("%.4f\n", r[r.size() / 2]);
        }
        return 0;
    }
    for (Figures& f : figures) {
        std::sort(f.times.begin(), f.times.end());
        std::printf("%.6f %ld\n", f.times[f.times.size() / 2], f.peak_kib);
    }
    return 0;
}
