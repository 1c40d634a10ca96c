#include "platform/present_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// A main loop on a fake clock: each frame's drawing takes drawUs of the
// driver's time, spent in the finish where the pacer asks for one, else inside
// the swap. A display that waits for the refresh returns the swap at the next
// refresh after the drawing (every other swap lateUs after it, as a thread
// woken a little late); one that does not returns it swapUs after the
// drawing. The swap of frame heldFrame is held up heldUs longer by something
// else. The pacer's wait comes after the swap, before the next frame begins.
struct Display {
    int refreshHz;
    bool swapWaits;
    int64_t lateUs = 0;
    int heldFrame = -1;
    int64_t heldUs = 0;
};

struct Presents {
    std::vector<int64_t> presentUs;  // when each present returned, after the pacer's wait
    std::vector<bool> finished;      // whether each frame's drawing was finished before its swap
    int64_t totalWaitUs = 0;

    // Presents a second over the second half of the run.
    double PresentsPerSecond() const {
        const size_t half = presentUs.size() / 2;
        return (presentUs.size() - 1 - half) * 1e6 /
               static_cast<double>(presentUs.back() - presentUs[half]);
    }
    int Finishes(size_t from = 0) const {
        int n = 0;
        for (size_t i = from; i < finished.size(); ++i) n += finished[i] ? 1 : 0;
        return n;
    }
    // The shortest time between two presents from present `from` on.
    int64_t ShortestGapUs(size_t from) const {
        int64_t shortest = INT64_MAX;
        for (size_t i = from > 0 ? from : 1; i < presentUs.size(); ++i)
            shortest = std::min(shortest, presentUs[i] - presentUs[i - 1]);
        return shortest;
    }
};

constexpr int kFrames = 400;

Presents Simulate(const Display& display, int pacerHz, int64_t drawUs, int64_t swapUs = 300) {
    platform::PresentPacer pacer(pacerHz);
    const double refreshUs = 1e6 / display.refreshHz;
    Presents run;
    int64_t t = 0;
    for (int i = 0; i < kFrames; ++i) {
        const bool finish = pacer.FinishBeforeSwap();
        run.finished.push_back(finish);
        if (finish) t += drawUs;
        const int64_t start = t;
        const int64_t drawn = finish ? start : start + drawUs;
        int64_t end = drawn + swapUs;
        if (display.swapWaits) {
            const int64_t k = static_cast<int64_t>(drawn / refreshUs) + 1;
            end = static_cast<int64_t>(k * refreshUs) + (i % 2 ? display.lateUs : 0);
        }
        if (i == display.heldFrame) end += display.heldUs;
        const int64_t wait = pacer.WaitAfterSwap(start, end);
        run.totalWaitUs += wait;
        t = end + wait;
        run.presentUs.push_back(t);
    }
    return run;
}

// Whether a swap waits is all that decides: a driver told not to wait (which
// also reports a swap interval of 0) is paced like one that cannot wait.
// Where the swap waits, only the first swap is timed, so only its drawing is
// finished first; while the presents come at the display's beat, no other.
TEST(PresentPacer, PacesOnlySwapsThatDoNotWaitAndAtTheDisplaysRate) {
    const struct Case {
        const char* what;
        Display display;
        int pacerHz;  // the rate the window could learn; 0 when unknown
        int64_t drawUs;
        double presentsPerSecond;
        bool waits;
        int finishes;  // drawings finished before the swap
    } cases[] = {
        {"swap does not wait, 60 Hz display", {60, false}, 60, 2000, 60, true, kFrames},
        {"swap does not wait, 144 Hz display", {144, false}, 144, 2000, 144, true, kFrames},
        {"swap does not wait, rate unknown: 60 a second", {144, false}, 0, 2000, 60, true,
         kFrames},
        {"swap waits, 144 Hz display", {144, true}, 144, 2000, 144, false, 1},
        {"swap waits, 60 Hz display", {60, true}, 60, 2000, 60, false, 1},
        {"swap waits, 60 Hz display, every other swap returns 5 ms late", {60, true, 5000}, 60,
         2000, 60, false, 1},
        {"swap waits, frames slower than a refresh", {60, true}, 60, 25000, 30, false, 1},
        {"swap does not wait, frames slower than a refresh", {60, false}, 60, 25000, 1e6 / 25300,
         false, kFrames},
    };
    for (const Case& c : cases) {
        const Presents run = Simulate(c.display, c.pacerHz, c.drawUs);
        EXPECT_NEAR(run.PresentsPerSecond(), c.presentsPerSecond, c.presentsPerSecond * 0.005)
            << c.what;
        EXPECT_EQ(run.totalWaitUs > 0, c.waits) << c.what << ": waited " << run.totalWaitUs << " us";
        EXPECT_EQ(run.Finishes(), c.finishes) << c.what;
    }
}

// A timed swap held up by something else (a busy machine, the scheduler)
// looks as if it had waited for the display. Among swaps that do not wait,
// the presents after it come faster than the display's period: after at
// most two of them (never one alone decides, as a swap that waits and returns
// late makes the next present seem early too) the swaps are timed again and
// the pacing holds. Among swaps that wait, a held-up swap changes nothing.
TEST(PresentPacer, ASwapHeldUpOnceLeavesThePacingAsItWas) {
    constexpr int kHeld = 100;
    const struct Case {
        const char* what;
        Display display;
        int64_t drawUs;
        int64_t swapUs = 300;  // the swap's own time where it does not wait
    } cases[] = {
        {"does not wait, held a quarter period", {60, false, 0, kHeld, 4200}, 2000},
        {"does not wait, held half a period", {60, false, 0, kHeld, 8300}, 2000},
        {"does not wait, held a period, frames of 5 ms", {60, false, 0, kHeld, 16700}, 5000},
        {"does not wait, 144 Hz, held half a period", {144, false, 0, kHeld, 3500}, 2000},
        {"waits, held half a period", {60, true, 0, kHeld, 8300}, 2000},
        {"does not wait, a slow hand-over of 1.5 ms, held half a period",
         {60, false, 0, kHeld, 8300}, 2000, 1500},
        {"does not wait, a hand-over of 3 ms, frames of 1 ms, held a period",
         {60, false, 0, kHeld, 16700}, 1000, 3000},
    };
    for (const Case& c : cases) {
        const int hz = c.display.refreshHz;
        const int64_t periodUs = 1000000 / hz;
        const Presents run = Simulate(c.display, hz, c.drawUs, c.swapUs);
        EXPECT_NEAR(run.PresentsPerSecond(), hz, hz * 0.005) << c.what;
        if (c.display.swapWaits) {
            EXPECT_EQ(run.Finishes(), 1) << c.what;
            EXPECT_EQ(run.totalWaitUs, 0) << c.what;
        } else {
            // Paced again from the third present after the held-up one.
            EXPECT_GE(run.ShortestGapUs(kHeld + 3), periodUs - 1000) << c.what;
            // At most the two presents after the held-up swap go untimed.
            EXPECT_GE(run.Finishes(kHeld + 1), kFrames - kHeld - 3) << c.what;
            EXPECT_TRUE(run.finished.back()) << c.what;
        }
    }
}

// The game's loop in front of the pacer: a millisecond clock, at most 90
// frames a second (a frame is due once the accumulated time makes a whole
// 90th of a second; a pass with no frame due sleeps to the first whole
// millisecond at which one is), drawingUs of drawing, and the display as
// above. Some swaps may return late by up to lateUs (a thread woken late)
// or, where the swap does not wait, be held up by up to heldUs (a busy
// machine), each with the given share, drawn from a fixed seed.
struct Machine {
    int lateShare = 0;  // per cent of swaps
    int64_t lateUs = 0;
    int heldShare = 0;  // per cent of swaps
    int64_t heldUs = 0;
};

struct CappedRun {
    int presents = 0;
    int finishes = 0;
    int mostInASecond = 0;  // presents in the busiest whole second after the first
    double seconds = 0;
    double PresentsPerSecond() const { return presents / seconds; }
    double FinishedShare() const { return static_cast<double>(finishes) / presents; }
};

CappedRun SimulateCapped(const Display& display, int pacerHz, int64_t drawingUs,
                         const Machine& machine = {}, int seconds = 10) {
    platform::PresentPacer pacer(pacerHz);
    const double refreshUs = 1e6 / display.refreshHz;
    std::mt19937 random(7);
    const auto share = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const auto upTo = [&](int64_t us) { return std::uniform_int_distribution<int64_t>(0, us)(random); };
    constexpr int64_t kStartUs = 1000000, kPassUs = 50;
    const int64_t endUs = kStartUs + seconds * int64_t{1000000};
    std::vector<int> perSecond(seconds + 1, 0);
    CappedRun run;
    int64_t t = kStartUs;
    int64_t lastMs = t / 1000;
    double accumulated = 0;
    while (t < endUs) {
        const int64_t nowMs = t / 1000;
        accumulated += std::min<int64_t>(nowMs - lastMs, 180) * 90 / 1000.0;
        lastMs = nowMs;
        t += kPassUs;
        if (accumulated < 1) {
            int64_t ms = 1;
            while (accumulated + ms * 90 / 1000.0 < 1) ++ms;
            t = (nowMs + ms) * 1000;
            continue;
        }
        accumulated -= 1;
        if (accumulated >= 1) accumulated = 0;
        const bool finish = pacer.FinishBeforeSwap();
        if (finish) t += drawingUs;
        const int64_t start = t;
        const int64_t drawn = finish ? start : start + drawingUs;
        int64_t end = drawn + 300;
        if (display.swapWaits) {
            end = static_cast<int64_t>((std::floor(drawn / refreshUs) + 1) * refreshUs);
            if (share(machine.lateShare)) end += upTo(machine.lateUs);
        } else if (share(machine.heldShare)) {
            end += upTo(machine.heldUs);
        }
        t = end + pacer.WaitAfterSwap(start, end);
        ++run.presents;
        run.finishes += finish ? 1 : 0;
        const int64_t second = (t - kStartUs) / 1000000;
        if (second <= seconds) ++perSecond[second];
    }
    run.seconds = (t - kStartUs) / 1e6;
    run.mostInASecond = *std::max_element(perSecond.begin() + 1, perSecond.end() - 1);
    return run;
}

// Where the swap waits for the display, the display's own rate is shown, up
// to the game's 90 frames a second, whatever rate the window was told: the
// presents coming faster than a told rate show the display's beat. The
// drawing is finished before only a few swaps (those timed to find that
// out), and a late swap now and then changes nothing. Where the swap does
// not wait, the presents stay paced at the display's rate, also on a busy
// machine whose swaps are held up now and then, and with frames that take
// nearly a period.
TEST(PresentPacer, BehindTheGamesFrameCapTheDisplaysBeatIsShown) {
    const struct Case {
        const char* what;
        Display display;
        int pacerHz;  // the rate told; 0 when unknown
        int64_t drawingUs;
        Machine machine;
        double leastPerSecond, mostPerSecond;
        double mostFinished;  // the share of swaps with the drawing finished before
    } cases[] = {
        {"waits, 75 Hz told 60", {75, true}, 60, 2000, {}, 73, 75.5, 0.05},
        {"waits, 120 Hz told 60", {120, true}, 60, 2000, {}, 88, 90.5, 0.05},
        {"waits, 144 Hz told 60", {144, true}, 60, 2000, {}, 88, 90.5, 0.05},
        {"waits, 75 Hz, rate unknown", {75, true}, 0, 2000, {}, 73, 75.5, 0.05},
        {"waits, 120 Hz, rate unknown", {120, true}, 0, 2000, {}, 88, 90.5, 0.05},
        {"waits, 144 Hz, rate unknown", {144, true}, 0, 2000, {}, 88, 90.5, 0.05},
        {"waits, 144 Hz told 144", {144, true}, 144, 2000, {}, 89.5, 90.5, 0.01},
        {"waits, 60 Hz told 60", {60, true}, 60, 2000, {}, 59.5, 60.5, 0.01},
        {"waits, 60 Hz, half the swaps up to 5 ms late", {60, true}, 60, 2000, {50, 5000}, 59.5,
         60.5, 0.01},
        {"waits, 60 Hz, a tenth of the swaps up to 5 ms late", {60, true}, 60, 2000, {10, 5000},
         59.5, 60.5, 0.01},
        {"waits, 144 Hz told 144, half the swaps up to 3 ms late", {144, true}, 144, 2000,
         {50, 3000}, 89, 90.5, 0.01},
        {"waits, 144 Hz told 60, half the swaps up to 3 ms late", {144, true}, 60, 2000,
         {50, 3000}, 88, 90.5, 0.05},
        {"does not wait, 60 Hz", {60, false}, 60, 2000, {}, 59.5, 60.5, 1},
        {"does not wait, 144 Hz", {144, false}, 144, 2000, {}, 89.5, 90.5, 1},
        {"does not wait, 60 Hz, busy", {60, false}, 60, 2000, {0, 0, 5, 17000}, 55, 66, 1},
        {"does not wait, 60 Hz, busy, frames of 15 ms", {60, false}, 60, 15000, {0, 0, 5, 17000},
         50, 66, 1},
        {"does not wait, 60 Hz, very busy, frames of 15 ms", {60, false}, 60, 15000,
         {0, 0, 20, 17000}, 40, 66, 1},
    };
    for (const Case& c : cases) {
        const CappedRun run = SimulateCapped(c.display, c.pacerHz, c.drawingUs, c.machine);
        EXPECT_GE(run.PresentsPerSecond(), c.leastPerSecond) << c.what;
        EXPECT_LE(run.PresentsPerSecond(), c.mostPerSecond) << c.what;
        EXPECT_LE(run.mostInASecond, std::ceil(c.mostPerSecond)) << c.what;
        EXPECT_LE(run.FinishedShare(), c.mostFinished)
            << c.what << ": " << run.finishes << " of " << run.presents;
    }
}

// A mode set may change whether the swap waits (full screen can): the swap
// after it is timed again, also where the swap was found to wait.
TEST(PresentPacer, TheSwapAfterAModeSetIsTimed) {
    platform::PresentPacer pacer(60);
    ASSERT_TRUE(pacer.FinishBeforeSwap());
    EXPECT_EQ(pacer.WaitAfterSwap(0, 16000), 0);  // waited for the display
    EXPECT_FALSE(pacer.FinishBeforeSwap());
    EXPECT_EQ(pacer.WaitAfterSwap(16000, 32700), 0);  // a period later: still waits
    EXPECT_FALSE(pacer.FinishBeforeSwap());
    pacer.ModeSet(60);
    EXPECT_TRUE(pacer.FinishBeforeSwap());
    // Now full screen without waiting: a quick swap, paced.
    const int64_t wait = pacer.WaitAfterSwap(40000, 40300);
    EXPECT_GT(wait, 0);
    EXPECT_TRUE(pacer.FinishBeforeSwap());
    // On a display of another rate: paced at that rate.
    pacer.ModeSet(144);
    EXPECT_TRUE(pacer.FinishBeforeSwap());
    const int64_t at = 40300 + wait + 2000;
    EXPECT_EQ(pacer.WaitAfterSwap(at, at + 300), 1000000 / 144 - 2300);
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
