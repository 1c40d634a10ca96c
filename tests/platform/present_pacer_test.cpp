#include "platform/present_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A main loop on a fake clock: each frame takes drawUs to draw, then swaps.
// A display that waits for the refresh returns the swap at its next refresh;
// one that does not returns it after swapUs. The pacer's wait comes after the
// swap, before the next frame begins.
struct Display {
    int refreshHz;
    bool swapWaits;
};

struct Paced {
    double presentsPerSecond = 0;  // over the second half of the run
    int64_t totalWaitUs = 0;
};

Paced Simulate(const Display& display, int pacerHz, int64_t drawUs, int64_t swapUs = 300) {
    platform::PresentPacer pacer(pacerHz);
    const double refreshUs = 1e6 / display.refreshHz;
    Paced run;
    int64_t t = 0;
    const int frames = 400;
    int64_t halfwayAt = 0;
    for (int i = 0; i < frames; ++i) {
        t += drawUs;
        const int64_t start = t;
        int64_t end = start + swapUs;
        if (display.swapWaits) {
            const int64_t k = static_cast<int64_t>(start / refreshUs) + 1;
            end = static_cast<int64_t>(k * refreshUs);
        }
        const int64_t wait = pacer.WaitAfterSwap(start, end);
        run.totalWaitUs += wait;
        t = end + wait;
        if (i == frames / 2) halfwayAt = t;
    }
    run.presentsPerSecond = (frames - 1 - frames / 2) * 1e6 / static_cast<double>(t - halfwayAt);
    return run;
}

TEST(PresentPacer, PacesOnlySwapsThatDoNotWaitAndAtTheDisplaysRate) {
    const struct Case {
        const char* what;
        Display display;
        int pacerHz;  // the rate the window could learn; 0 when unknown
        int64_t drawUs;
        double presentsPerSecond;
        bool waits;
    } cases[] = {
        {"swap does not wait, 60 Hz display", {60, false}, 60, 2000, 60, true},
        {"swap does not wait, 144 Hz display", {144, false}, 144, 2000, 144, true},
        {"swap does not wait, rate unknown: 60 a second", {144, false}, 0, 2000, 60, true},
        {"swap waits, 144 Hz display", {144, true}, 144, 2000, 144, false},
        {"swap waits, 144 Hz display of unknown rate", {144, true}, 0, 2000, 144, false},
        {"swap waits, 60 Hz display", {60, true}, 60, 2000, 60, false},
        {"swap does not wait, frames slower than a refresh", {60, false}, 60, 25000, 1e6 / 25300,
         false},
    };
    for (const Case& c : cases) {
        const Paced run = Simulate(c.display, c.pacerHz, c.drawUs);
        EXPECT_NEAR(run.presentsPerSecond, c.presentsPerSecond, c.presentsPerSecond * 0.005)
            << c.what;
        EXPECT_EQ(run.totalWaitUs > 0, c.waits) << c.what << ": waited " << run.totalWaitUs << " us";
    }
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
