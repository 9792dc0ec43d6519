#include "read_ahead.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace listing {

// What the two threads share; the helper deletes it if it outlives its owner.
struct ReadAhead::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    BlockJob job{};
    BlockRead result{};
    bool has_job = false;   // set by the owner, cleared by the helper when done
    bool quit = false;      // the owner is gone or going
    char* orphan_buffer = nullptr;  // left to the helper to free
    std::uint64_t* orphan_index = nullptr;
};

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
        shared_->has_job = true;
    }
    shared_->changed.notify_one();
    busy_ = true;
    return true;
}

BlockRead ReadAhead::finish() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return !shared_->has_job; });
    busy_ = false;
    return shared_->result;
}

bool ReadAhead::stop(char* buffer, std::uint64_t* index) {
    if (shared_ == nullptr) return false;
    bool left_to_helper;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->quit = true;
        left_to_helper = shared_->has_job;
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
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        s->changed.wait(lock, [s] { return s->has_job || s->quit; });
        if (s->has_job) {
            const BlockJob job = s->job;
            lock.unlock();
            const BlockRead result = read_block(job);
            lock.lock();
            s->result = result;
            s->has_job = false;
            if (!s->quit) {
                lock.unlock();
                s->changed.notify_one();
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
