// peak_memory PROGRAM [ARGUMENTS]: runs PROGRAM and writes its peak
// resident memory in KiB on descriptor 3; exits with its status. The peak
// that the system keeps for a child counts what the child held before its
// exec, so the tests run the programs through this launcher, which holds
// less than any of them: no stdio, no allocation, linked statically where
// the build can.
#include <cstddef>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 125;
    const pid_t child = ::fork();
    if (child < 0) return 125;
    if (child == 0) {
        ::close(3);
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return 125;
    char digits[24];
    int n = 0;
    for (long kib = usage.ru_maxrss; n == 0 || kib > 0; kib /= 10) digits[n++] = static_cast<char>('0' + kib % 10);
    char line[25];
    int length = 0;
    while (n > 0) line[length++] = digits[--n];
    line[length++] = '\n';
    if (::write(3, line, static_cast<std::size_t>(length)) != length) return 125;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
