// measure [--repeat N] [--input FILE] -- COMMAND [ARG...]
// Runs COMMAND N times (default 1) with standard input from FILE (or this
// program's own standard input) and standard output to /dev/null, and
// prints "<median wall seconds> <peak resident KiB>" of the runs.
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
    std::fputs("usage: measure [--repeat N] [--input FILE] -- COMMAND [ARG...]\n", stderr);
    std::exit(2);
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
    if (i + 1 >= argc || repeat < 1) usage();
    char** command = argv + i + 1;

    std::vector<double> times;
    long peak_kib = 0;
    for (int run = 0; run < repeat; ++run) {
        const double start = now();
        const pid_t pid = fork();
        if (pid < 0) return 1;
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
        if (wait4(pid, &status, 0, &usage_of_child) < 0) return 1;
        times.push_back(now() - start);
        peak_kib = std::max(peak_kib, usage_of_child.ru_maxrss);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "measure: %s failed\n", command[0]);
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("%.6f %ld\n", times[times.size() / 2], peak_kib);
    return 0;
}
