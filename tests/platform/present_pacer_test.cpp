#include "platform/present_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A main loop on a fake clock: each frame's drawing takes drawUs of the
// driver's time, spent in the finish where the pacer asks for one, else inside
// the swap. A display that waits for the refresh returns the swap at the next
// refresh after the drawing; one that does not returns it swapUs after the
// drawing. The pacer's wait comes after the swap, before the next frame begins.
struct Display {
    int refreshHz;
    bool swapWaits;
};

struct Paced {
    double presentsPerSecond = 0;  // over the second half of the run
    int64_t totalWaitUs = 0;
    int finishes = 0;
};

constexpr int kFrames = 400;

Paced Simulate(const Display& display, int pacerHz, int64_t drawUs, int64_t swapUs = 300) {
    platform::PresentPacer pacer(pacerHz);
    const double refreshUs = 1e6 / display.refreshHz;
    Paced run;
    int64_t t = 0;
    int64_t halfwayAt = 0;
    for (int i = 0; i < kFrames; ++i) {
        const bool finish = pacer.FinishBeforeSwap();
        if (finish) {
            ++run.finishes;
            t += drawUs;
        }
        const int64_t start = t;
        const int64_t drawn = finish ? start : start + drawUs;
        int64_t end = drawn + swapUs;
        if (display.swapWaits) {
            const int64_t k = static_cast<int64_t>(drawn / refreshUs) + 1;
            end = static_cast<int64_t>(k * refreshUs);
        }
        const int64_t wait = pacer.WaitAfterSwap(start, end);
        run.totalWaitUs += wait;
        t = end + wait;
        if (i == kFrames / 2) halfwayAt = t;
    }
    run.presentsPerSecond = (kFrames - 1 - kFrames / 2) * 1e6 / static_cast<double>(t - halfwayAt);
    return run;
}

// Whether a swap waits is all that decides: a driver told not to wait (which
// also reports a swap interval of 0) is paced like one that cannot wait.
// Where the swap waits, the drawing is finished only for the swap timed again
// now and then.
TEST(PresentPacer, PacesOnlySwapsThatDoNotWaitAndAtTheDisplaysRate) {
    const struct Case {
        const char* what;
        Display display;
        int pacerHz;  // the rate the window could learn; 0 when unknown
        int64_t drawUs;
        double presentsPerSecond;
        bool waits;
        bool finishesEveryFrame;
    } cases[] = {
        {"swap does not wait, 60 Hz display", {60, false}, 60, 2000, 60, true, true},
        {"swap does not wait, 144 Hz display", {144, false}, 144, 2000, 144, true, true},
        {"swap does not wait, rate unknown: 60 a second", {144, false}, 0, 2000, 60, true, true},
        {"swap waits, 144 Hz display", {144, true}, 144, 2000, 144, false, false},
        {"swap waits, 144 Hz display of unknown rate", {144, true}, 0, 2000, 144, false, false},
        {"swap waits, 60 Hz display", {60, true}, 60, 2000, 60, false, false},
        {"swap does not wait, frames slower than a refresh", {60, false}, 60, 25000, 1e6 / 25300,
         false, true},
    };
    const int timedChecks = kFrames / platform::PresentPacer::kPresentsBetweenChecks + 1;
    for (const Case& c : cases) {
        const Paced run = Simulate(c.display, c.pacerHz, c.drawUs);
        EXPECT_NEAR(run.presentsPerSecond, c.presentsPerSecond, c.presentsPerSecond * 0.005)
            << c.what;
        EXPECT_EQ(run.totalWaitUs > 0, c.waits) << c.what << ": waited " << run.totalWaitUs << " us";
        if (c.finishesEveryFrame) {
            EXPECT_EQ(run.finishes, kFrames) << c.what;
        } else {
            EXPECT_GE(run.finishes, 1) << c.what;
            EXPECT_LE(run.finishes, timedChecks) << c.what;
        }
    }
}

// A swap held up once by something else (a busy machine) looks as if it had
// waited for the display; the swap is timed again before long, and the
// presents are paced again from then on.
TEST(PresentPacer, ASwapHeldUpOnceIsTimedAgain) {
    platform::PresentPacer pacer(60);
    int64_t t = 0;
    ASSERT_TRUE(pacer.FinishBeforeSwap());
    EXPECT_EQ(pacer.WaitAfterSwap(t, t + 10000), 0);  // held up 10 ms
    t += 10000;
    // Unfinished drawing inside the swap: 5 ms each, never a wait meanwhile.
    int untimed = 0;
    while (!pacer.FinishBeforeSwap() && untimed < 1000) {
        EXPECT_EQ(pacer.WaitAfterSwap(t, t + 5000), 0);
        t += 5000;
        ++untimed;
    }
    EXPECT_EQ(untimed, platform::PresentPacer::kPresentsBetweenChecks);
    // Timed again: a quick swap, so paced, and the drawing is finished again.
    EXPECT_GT(pacer.WaitAfterSwap(t + 2000, t + 2300), 0);
    EXPECT_TRUE(pacer.FinishBeforeSwap());
}

// Presents are held a period apart from the previous present, not from the
// previous swap: after a pause the first quick swap is not delayed, and a
// clock that steps back never leads to a wait of more than a period.
TEST(PresentPacer, WaitsCountFromThePreviousPresent) {
    platform::PresentPacer pacer(60);
    EXPECT_EQ(pacer.WaitAfterSwap(0, 100), 0);
    EXPECT_EQ(pacer.WaitAfterSwap(5000000, 5000100), 0);  // after a pause
    const int64_t wait = pacer.WaitAfterSwap(5002000, 5002100);
    EXPECT_GT(wait, 0);
    // The next quick swap after that wait is held as long again.
    const int64_t next = 5002100 + wait;
    EXPECT_EQ(pacer.WaitAfterSwap(next + 1900, next + 2000), wait);
    EXPECT_EQ(pacer.WaitAfterSwap(100, 200), 0);  // the clock went back
}

}  // namespace
