#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/threading.h"

TEST(PlatformClock, AdvancesAcrossASleep) {
    const uint32_t before = platform::NowMs();
    platform::SleepMs(20);
    const uint32_t elapsed = platform::NowMs() - before;  // modulo 2^32
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 60000u);
}

TEST(PlatformThreading, CriticalSectionIsRecursive) {
    platform::CriticalSection cs;
    cs.Enter();
    cs.Enter();  // would deadlock if not recursive
    cs.Leave();
    cs.Leave();

    // Another thread can take it once both levels are left.
    std::atomic<bool> taken{false};
    std::thread other([&] {
        cs.Enter();
        taken = true;
        cs.Leave();
    });
    other.join();
    EXPECT_TRUE(taken);
}

namespace {
struct Shared {
    platform::CriticalSection cs;
    std::atomic<int> done{0};
    int counter = 0;
};

void AddMany(void* arg) {
    auto* shared = static_cast<Shared*>(arg);
    for (int i = 0; i < 10000; ++i) {
        shared->cs.Enter();
        ++shared->counter;
        shared->cs.Leave();
    }
    shared->done.fetch_add(1);
}
}  // namespace

TEST(PlatformThreading, StartedThreadsRunAndShareTheLock) {
    Shared shared;
    ASSERT_TRUE(platform::StartThread(&AddMany, &shared));
    ASSERT_TRUE(platform::StartThread(&AddMany, &shared));
    while (shared.done.load() < 2) platform::SleepMs(1);
    shared.cs.Enter();
    EXPECT_EQ(shared.counter, 20000);
    shared.cs.Leave();
    EXPECT_FALSE(platform::StartThread(nullptr, nullptr));
}

// A thread that leaves the lock and at once enters it again (the main loop's
// loading passes do) must let in a thread that was already waiting for it.
TEST(PlatformThreading, CriticalSectionGoesToTheThreadThatWaitedFirst) {
    platform::CriticalSection cs;
    for (int round = 0; round < 5; ++round) {
        std::atomic<bool> inside{false};
        cs.Enter();
        EXPECT_EQ(cs.Waiting(), 0);
        std::thread waiter([&] {
            cs.Enter();
            inside = true;
            cs.Leave();
        });
        while (cs.Waiting() == 0) std::this_thread::yield();  // the waiter has asked
        cs.Leave();
        cs.Enter();
        EXPECT_TRUE(inside) << "round " << round << ": the lock was taken again before the waiter";
        cs.Leave();
        waiter.join();
    }
}
