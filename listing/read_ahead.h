// Read-ahead: a helper thread that reads and indexes the next block while
// the lines of the blocks before it are worked on.
#pragma once

#include <cstdint>

#include "block_read.h"

namespace listing {

class ReadAhead {
public:
    ReadAhead() = default;
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    // Ends the helper; see stop().
    ~ReadAhead() { stop(nullptr, nullptr); }

    // Hands the job to the helper, started on first use; false if no thread
    // could be had, and then nothing was started. At most one job at a time.
    bool start(const BlockJob& job);

    // Whether a job has been started and not yet finished.
    bool busy() const { return busy_; }

    // Waits for the job started last and gives what it found.
    BlockRead finish();

    // Ends the helper. A job still running (a read can wait on its input for
    // good) is not waited for: the helper frees buffer and index with
    // std::free when the job is over, and they must be left to it.
    // Returns whether it took them.
    bool stop(char* buffer, std::uint64_t* index);

private:
    struct Shared;
    static void helper(Shared* s);
    Shared* shared_ = nullptr;
    bool busy_ = false;
};

}  // namespace listing
