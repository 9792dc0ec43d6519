// Runs a built program at a terminal, as a user does: its standard input
// and output are a pseudo-terminal, what it writes on standard error goes
// to a pipe of its own. POSIX only.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

#if !defined(_WIN32)
class TerminalRun {
public:
    TerminalRun(const std::string& program, const std::vector<std::string>& arguments);
    ~TerminalRun();
    TerminalRun(const TerminalRun&) = delete;
    TerminalRun& operator=(const TerminalRun&) = delete;

    // Types text at the terminal.
    void type(const std::string& text);
    // Waits up to seconds for the screen to show text, and returns whether
    // it did.
    bool wait_for(const std::string& text, int seconds);
    // What the screen has shown so far, CR LF as the terminal sends it.
    const std::string& screen() const { return screen_; }
    // Waits for the program to end, types nothing more; its exit status, or
    // -1, and what it wrote on standard error.
    int wait();
    const std::string& errors() const { return errors_; }

private:
    void read_screen(int milliseconds);

    int terminal_ = -1;
    int error_pipe_ = -1;
    int child_ = -1;
    std::string screen_;
    std::string errors_;
};
#endif

}  // namespace testing_support
