#include "read_ahead.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace listing {

// What the two threads share; the helper deletes it if it outlives its owner.
// The flags change under the mutex, and are also watched without it.
struct ReadAhead::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    BlockJob job{};
    BlockRead result{};
    std::atomic<bool> has_job{false};  // set by the owner, cleared by the helper when done
    std::atomic<bool> quit{false};     // the owner is gone or going
    char* orphan_buffer = nullptr;     // left to the helper to free
    std::uint64_t* orphan_index = nullptr;
};

namespace {

// A job takes about as long as the lines of a block do: each side watches
// for the other for a while (some tens of microseconds) before it sleeps,
// since waking a sleeping thread can take longer than that.
template <class Ready>
bool watch_for(Ready ready) {
    for (int i = 0; i < 4096; ++i) {
        if (ready()) return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
    return false;
}

}  // namespace

bool ReadAhead::start(const BlockJob& job) {
    if (shared_ == nullptr) {
        shared_ = new (std::nothrow) Shared;
        if (shared_ == nullptr) return false;
        try {
            std::thread(helper, shared_).detach();
        } catch (const std::system_error&) {
            delete shared_;
            shared_ = nullptr;
            return false;
        }
    }
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->job = job;
        shared_->has_job.store(true, std::memory_order_release);
    }
    shared_->changed.notify_one();
    busy_ = true;
    return true;
}

BlockRead ReadAhead::finish() {
    Shared* const s = shared_;
    auto done = [s] { return !s->has_job.load(std::memory_order_acquire); };
    if (!watch_for(done)) {
        std::unique_lock<std::mutex> lock(s->mutex);
        s->changed.wait(lock, done);
    }
    // The helper wrote the result before it cleared has_job.
    busy_ = false;
    return s->result;
}

bool ReadAhead::stop(char* buffer, std::uint64_t* index) {
    if (shared_ == nullptr) return false;
    bool left_to_helper;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->quit.store(true, std::memory_order_release);
        left_to_helper = shared_->has_job.load(std::memory_order_relaxed);
        if (left_to_helper) {
            shared_->orphan_buffer = buffer;
            shared_->orphan_index = index;
        }
        // Under the lock: once the helper has seen quit, it deletes what
        // the two share.
        shared_->changed.notify_one();
    }
    shared_ = nullptr;
    busy_ = false;
    return left_to_helper;
}

// One job at a time until told to quit.
void ReadAhead::helper(Shared* s) {
    auto wanted = [s] {
        return s->has_job.load(std::memory_order_acquire) || s->quit.load(std::memory_order_acquire);
    };
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        s->changed.wait(lock, wanted);
        if (s->has_job.load(std::memory_order_relaxed)) {
            const BlockJob job = s->job;
            lock.unlock();
            const BlockRead result = read_block(job);
            lock.lock();
            s->result = result;
            s->has_job.store(false, std::memory_order_release);
            if (!s->quit.load(std::memory_order_relaxed)) {
                lock.unlock();
                s->changed.notify_one();
                watch_for(wanted);
                lock.lock();
                continue;
            }
        }
        // quit, with no job left: the owner is gone.
        std::free(s->orphan_buffer);
        std::free(s->orphan_index);
        lock.unlock();
        delete s;
        return;
    }
}

}  // namespace listing
