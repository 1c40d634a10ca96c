#pragma once
#include <mutex>

namespace platform {

// A lock that the thread holding it may enter again; each Enter needs a Leave.
class CriticalSection {
public:
    void Enter();
    void Leave();

private:
    std::recursive_mutex mutex_;
};

// Runs fn(arg) on a new detached thread. False when no thread could be made.
bool StartThread(void (*fn)(void*), void* arg);

}  // namespace platform
