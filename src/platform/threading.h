#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {

// A lock that the thread holding it may enter again; each Enter needs a Leave.
// Threads get it in the order they asked for it: a thread that leaves and at
// once enters again queues behind one that was already waiting, so a thread
// that takes the lock in a tight loop cannot keep another out of it.
class CriticalSection {
public:
    void Enter();
    void Leave();
    // Threads blocked in Enter, waiting for their turn. Only for the tests:
    // the game never asks; a test asks to know that a thread has queued
    // before it lets the lock go.
    int Waiting();

private:
    std::mutex mutex_;
    std::condition_variable turn_;
    std::thread::id owner_;
    int depth_ = 0;           // Enter calls of the owner not yet left
    uint64_t nextTicket_ = 0; // handed to the next thread that asks
    uint64_t serving_ = 0;    // the ticket whose turn it is
    int waiting_ = 0;         // threads in Enter that have not got the lock yet (for Waiting)
};

// Runs fn(arg) on a new detached thread. False when no thread could be made.
bool StartThread(void (*fn)(void*), void* arg);

}  // namespace platform
