/*
 * Starts a program on the far side of a pseudo-terminal and keeps the near side, plus the read end
 * of a pipe for its standard error. Screen output is collected only while wait_for or wait runs,
 * as both call read_screen, which appends to screen_. A setup step that fails leaves child_ at -1,
 * so wait then returns -1.
 */
#include "terminal_run.h"

#if !defined(_WIN32)
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

TerminalRun::TerminalRun(const std::string& program, const std::vector<std::string>& arguments) {
    terminal_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal_ < 0 || ::grantpt(terminal_) != 0 || ::unlockpt(terminal_) != 0) return;
    const char* const name = ::ptsname(terminal_);
    int errors[2];
    if (name == nullptr || ::pipe(errors) != 0) return;
    // Copied because ptsname may return a static buffer that a later call overwrites.
    const std::string side = name;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    child_ = ::fork();
    if (child_ == 0) {
        ::setsid();
        // After setsid the child has no controlling terminal; on Linux this open, without
        // O_NOCTTY, makes the pseudo-terminal that.
        const int tty = ::open(side.c_str(), O_RDWR);
        if (tty < 0) ::_exit(126);
        ::dup2(tty, 0);
        ::dup2(tty, 1);
        ::dup2(errors[1], 2);
        ::close(tty);
        ::close(errors[0]);
        ::close(errors[1]);
        ::close(terminal_);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errors[1]);
    error_pipe_ = errors[0];
}

TerminalRun::~TerminalRun() {
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) ::close(terminal_);
    if (error_pipe_ >= 0) ::close(error_pipe_);
}

void TerminalRun::type(const std::string& text) {
    if (terminal_ >= 0 && ::write(terminal_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ::close(terminal_);
        // With -1 here read_screen does nothing and wait_for gives up at once, unless the text has
        // already been shown.
        terminal_ = -1;
    }
}

void TerminalRun::read_screen(int milliseconds) {
    pollfd p{terminal_, POLLIN, 0};
    if (terminal_ < 0 || ::poll(&p, 1, milliseconds) <= 0 || (p.revents & POLLIN) == 0) return;
    char buffer[4096];
    const ssize_t n = ::read(terminal_, buffer, sizeof buffer);
    if (n > 0) screen_.append(buffer, static_cast<std::size_t>(n));
}

bool TerminalRun::wait_for(const std::string& text, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The whole screen since the start is searched, so text shown before the call counts too.
    while (screen_.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > until || terminal_ < 0) return false;
        read_screen(100);
    }
    return true;
}

int TerminalRun::wait() {
    if (child_ <= 0) return -1;
    // The child's end closes the pipe; the screen is read meanwhile, so
    // that a full terminal cannot hold it up. A child that does not end
    // is killed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{error_pipe_, POLLIN, 0};
        // A hang-up also makes poll return 1; read then gives 0 and the loop ends.
        if (::poll(&p, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = ::read(error_pipe_, buffer, sizeof buffer);
            if (n <= 0) break;
            errors_.append(buffer, static_cast<std::size_t>(n));
        }
        read_screen(0);
    }
    // A zombie keeps its status; one that still runs is ended here.
    ::kill(child_, SIGKILL);
    int status = 0;
    const pid_t ended = ::waitpid(child_, &status, 0);
    // Keeps the destructor from signalling a process id that has been reaped and may be reused.
    child_ = -1;
    // A failed exec gives 127, an end by signal -1.
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
#endif
