/*
 * Implements the ticket lock behind CriticalSection and a helper that starts detached threads.
 */
#include "platform/threading.h"

#include <cstdio>
#include <exception>
#include <thread>

namespace platform {

void CriticalSection::Enter() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::thread::id me = std::this_thread::get_id();
    if (depth_ > 0 && owner_ == me) {
        ++depth_;
        return;
    }
    // Each new entrant draws the next ticket and waits until serving_ reaches it: with ticket 0
    // holding, waiters on tickets 1 and 2 get in in that order.
    const uint64_t ticket = nextTicket_++;
    ++waiting_;
    turn_.wait(lock, [&] { return serving_ == ticket; });
    --waiting_;
    owner_ = me;
    depth_ = 1;
}

void CriticalSection::Leave() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (depth_ <= 0 || owner_ != std::this_thread::get_id()) return;  // not ours to leave
        if (--depth_ > 0) return;
        owner_ = std::thread::id();
        // serving_ moves on only when the depth reaches zero; notify_all wakes every waiter
        // because only the one whose ticket matches may proceed.
        ++serving_;
    }
    turn_.notify_all();
}

int CriticalSection::Waiting() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
}

bool StartThread(void (*fn)(void*), void* arg) {
    if (!fn) return false;
    try {
        std::thread(fn, arg).detach();
    } catch (const std::exception& e) {
        std::printf("StartThread: %s\n", e.what());
        return false;
    }
    return true;
}

}  // namespace platform
