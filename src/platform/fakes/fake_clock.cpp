/*
 * Keeps time in microseconds and installs itself as the clock source for its whole lifetime. Every
 * sleep goes through SleepTo, which counts it and calls onSleep before moving the time.
 */
#include "platform/fakes/fake_clock.h"

namespace platform {

FakeClock::FakeClock(uint64_t startUs) : nowUs_(startUs) { SetClockSource(this); }

FakeClock::~FakeClock() { SetClockSource(nullptr); }

void FakeClock::AdvanceTo(uint64_t atUs) {
    if (atUs > nowUs_) nowUs_ = atUs;
}

uint32_t FakeClock::NowMs() { return static_cast<uint32_t>(nowUs_ / 1000); }

void FakeClock::SleepMs(uint32_t ms) { SleepTo(nowUs_ + uint64_t{ms} * 1000); }

void FakeClock::SleepUntilMs(uint32_t dueMs) {
    const int32_t ahead = static_cast<int32_t>(dueMs - NowMs());
    // Whole milliseconds are kept: at 1000400 µs (1000 ms) with due 1002, the clock moves to
    // 1002000 µs.
    if (ahead > 0) SleepTo((nowUs_ / 1000 + static_cast<uint64_t>(ahead)) * 1000);
}

void FakeClock::SleepTo(uint64_t atUs) {
    if (atUs <= nowUs_) return;
    ++sleeps;
    if (onSleep) onSleep(nowUs_, atUs);
    nowUs_ = atUs;
}

}  // namespace platform
