#pragma once
#include <cstdint>
#include <functional>

#include "platform/clock.h"

// A clock for tests: while one lives, NowMs() and the sleeps of
// platform/clock.h read and move it instead of the real clock. Its time moves
// only when the code under test sleeps or the test moves it, so a test of
// timing is exact and never waits. One at a time, on one thread.
namespace platform {

class FakeClock : public ClockSource {
public:
    explicit FakeClock(uint64_t startUs = 1000000);
    ~FakeClock() override;  // the real clock again
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Test side.
    uint64_t NowUs() const { return nowUs_; }
    // Moves the time on to atUs (never back).
    void AdvanceTo(uint64_t atUs);
    void Advance(uint64_t us) { AdvanceTo(nowUs_ + us); }
    // Called whenever a sleep is about to move the time on, with the time it
    // starts at and the time it will end at: what happens meanwhile.
    std::function<void(uint64_t fromUs, uint64_t toUs)> onSleep;
    int sleeps = 0;  // sleeps that moved the time on

    // ClockSource.
    uint32_t NowMs() override;
    void SleepMs(uint32_t ms) override;
    void SleepUntilMs(uint32_t dueMs) override;

private:
    void SleepTo(uint64_t atUs);
    uint64_t nowUs_;
};

}  // namespace platform
