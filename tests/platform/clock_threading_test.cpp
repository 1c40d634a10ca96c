#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <thread>

#include "platform/clock.h"
#include "platform/fakes/fake_clock.h"
#include "platform/threading.h"

#include "support/wait_until.h"

TEST(PlatformClock, AdvancesAcrossASleep) {
    const uint32_t before = platform::NowMs();
    platform::SleepMs(20);
    const uint32_t elapsed = platform::NowMs() - before;  // modulo 2^32
    EXPECT_GE(elapsed, 19u);
    EXPECT_LT(elapsed, 60000u);
}

// The loop sleeps until a frame is due: never past that millisecond's start
// by more than the scheduler's delay, never before it; a moment already past
// (also one across the clock's wrap) returns at once.
TEST(PlatformClock, SleepsUntilTheDueMillisecond) {
    const struct Case {
        int32_t aheadMs;
    } cases[] = {{20}, {1}, {0}, {-5}, {INT32_MIN + 1}};
    for (const Case& c : cases) {
        const uint32_t due = platform::NowMs() + static_cast<uint32_t>(c.aheadMs);
        const uint32_t before = platform::NowMs();
        platform::SleepUntilMs(due);
        const uint32_t after = platform::NowMs();
        if (c.aheadMs > 0) {
            EXPECT_GE(static_cast<int32_t>(after - due), 0) << c.aheadMs;
        }
        EXPECT_LT(after - before, static_cast<uint32_t>(std::max(c.aheadMs, 0)) + 1000u) << c.aheadMs;
    }
}

// A fake clock takes the place of the real one while it lives: the time moves
// only by its sleeps, to the start of the due millisecond.
TEST(PlatformClock, AFakeClockStandsInWhileItLives) {
    {
        platform::FakeClock clock(5000300);  // 5000.3 ms
        EXPECT_EQ(platform::NowMs(), 5000u);
        platform::SleepMs(3);
        EXPECT_EQ(clock.NowUs(), 5003300u);
        platform::SleepUntilMs(5010);
        EXPECT_EQ(clock.NowUs(), 5010000u);
        platform::SleepUntilMs(5002);  // past: no sleep
        EXPECT_EQ(clock.NowUs(), 5010000u);
        EXPECT_EQ(clock.sleeps, 2);
    }
    const uint32_t before = platform::NowMs();
    platform::SleepMs(20);
    EXPECT_GE(platform::NowMs() - before, 19u);  // the real clock again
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
    ASSERT_TRUE(testsupport::WaitUntil([&] { return shared.done.load() == 2; })) << "the threads did not end";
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
        // The waiter has asked.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return cs.Waiting() != 0; })) << "round " << round;
        cs.Leave();
        cs.Enter();
        EXPECT_TRUE(inside) << "round " << round << ": the lock was taken again before the waiter";
        cs.Leave();
        waiter.join();
    }
}
