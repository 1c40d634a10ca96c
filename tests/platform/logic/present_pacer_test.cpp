#include "platform/logic/present_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace {

// The display and its driver. A swap that waits returns at the refresh that
// shows its frame (every other swap lateUs after it, as a thread woken a
// little late); with queued, a swap returns at once unless an earlier frame
// still waits for its refresh, and then at that refresh (a driver that lets
// the game draw a frame ahead). A swap that does not wait returns once the
// frame is handed over. The swap of frame heldFrame is held up heldUs longer
// by something else. Where the driver counts refreshes, it tells the count
// of refreshes so far after each swap.
struct Display {
    int refreshHz;
    bool swapWaits;
    bool counted;
    int64_t lateUs = 0;
    bool queued = false;
    int heldFrame = -1;
    int64_t heldUs = 0;
};

// A display's swap, at the time the frame was drawn: when it returns.
class Swapper {
public:
    explicit Swapper(const Display& display) : display_(display), refreshUs_(1e6 / display.refreshHz) {}

    int64_t Swap(int64_t drawnUs, int64_t handOverUs, int frame) {
        int64_t end = drawnUs + handOverUs;
        if (display_.swapWaits) {
            const int64_t shownAt = NextRefresh(std::max(drawnUs, shownUs_));
            if (display_.queued)
                end = shownUs_ > drawnUs ? shownUs_ : drawnUs + handOverUs;
            else
                end = shownAt + (frame % 2 ? display_.lateUs : 0);
            shownUs_ = shownAt;
        }
        if (frame == display_.heldFrame) end += display_.heldUs;
        return end;
    }
    std::optional<int64_t> Refreshes(int64_t us) const {
        if (!display_.counted) return std::nullopt;
        return static_cast<int64_t>((us + 1) / refreshUs_);
    }

private:
    int64_t NextRefresh(int64_t us) const {
        return static_cast<int64_t>((std::floor((us + 1) / refreshUs_) + 1) * refreshUs_);
    }
    Display display_;
    double refreshUs_;
    int64_t shownUs_ = 0;  // the refresh that shows the newest frame
};

struct Presents {
    std::vector<int64_t> presentUs;  // when each present returned, after the pacer's wait
    int64_t totalWaitUs = 0;

    // Presents a second over the second half of the run.
    double PresentsPerSecond() const {
        const size_t half = presentUs.size() / 2;
        return (presentUs.size() - 1 - half) * 1e6 /
               static_cast<double>(presentUs.back() - presentUs[half]);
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

// A main loop that draws the next frame as soon as the last present
// returned: each frame's drawing takes drawUs, the hand-over swapUs where the
// swap does not wait, and the pacer's wait comes after the swap.
Presents Simulate(const Display& display, int pacerHz, int64_t drawUs, int64_t swapUs = 300) {
    platform::PresentPacer pacer(pacerHz, display.counted);
    Swapper swapper(display);
    Presents run;
    int64_t t = 0;
    for (int i = 0; i < kFrames; ++i) {
        const int64_t end = swapper.Swap(t + drawUs, swapUs, i);
        const int64_t wait = pacer.WaitAfterSwap(end, swapper.Refreshes(end));
        run.totalWaitUs += wait;
        t = end + wait;
        run.presentUs.push_back(t);
    }
    return run;
}

// Whether a swap waits is all that decides, and only the driver's count of
// refreshes tells it: a driver that counts none has no display to wait for.
// A display faster than the rate told shows its own rate, however much faster.
TEST(PresentPacer, PacesOnlySwapsThatDoNotWaitAndAtTheDisplaysRate) {
    const struct Case {
        const char* what;
        Display display;
        int pacerHz;  // the rate the window could learn; 0 when unknown
        int64_t drawUs;
        double presentsPerSecond;
        bool waits;
    } cases[] = {
        {"no count of refreshes, 60 Hz display", {60, false, false}, 60, 2000, 60, true},
        {"no count of refreshes, 144 Hz display", {144, false, false}, 144, 2000, 144, true},
        {"no count of refreshes, rate unknown: 60 a second", {144, false, false}, 0, 2000, 60,
         true},
        {"no count of refreshes, frames slower than a refresh", {60, false, false}, 60, 25000,
         1e6 / 25300, false},
        {"counted, swap does not wait, 60 Hz display", {60, false, true}, 60, 2000, 60, true},
        {"counted, swap does not wait, 144 Hz display", {144, false, true}, 144, 2000, 144, true},
        {"counted, swap does not wait, frames slower than a refresh", {60, false, true}, 60, 25000,
         1e6 / 25300, false},
        {"swap waits, 144 Hz display", {144, true, true}, 144, 2000, 144, false},
        {"swap waits, 60 Hz display", {60, true, true}, 60, 2000, 60, false},
        {"swap waits, 60 Hz display, every other swap returns 5 ms late", {60, true, true, 5000},
         60, 2000, 60, false},
        {"swap waits, a frame queued ahead", {60, true, true, 0, true}, 60, 2000, 60, false},
        {"swap waits, a frame queued ahead, 240 Hz told 60", {240, true, true, 0, true}, 60, 2000,
         240, false},
        {"swap waits, frames slower than a refresh", {60, true, true}, 60, 25000, 30, false},
        {"swap waits, 240 Hz display told 60", {240, true, true}, 60, 2000, 240, false},
        {"swap waits, 240 Hz display, rate unknown", {240, true, true}, 0, 2000, 240, false},
    };
    for (const Case& c : cases) {
        const Presents run = Simulate(c.display, c.pacerHz, c.drawUs);
        EXPECT_NEAR(run.PresentsPerSecond(), c.presentsPerSecond, c.presentsPerSecond * 0.005)
            << c.what;
        EXPECT_EQ(run.totalWaitUs > 0, c.waits) << c.what << ": waited " << run.totalWaitUs << " us";
    }
}

// A swap held up by something else (a busy machine, the scheduler) looks as if
// it had waited for the display: it changes nothing. Where the swap does not
// wait, the presents stay a period apart from the first ones after the driver
// showed it (at once where it counts no refreshes).
TEST(PresentPacer, ASwapHeldUpOnceLeavesThePacingAsItWas) {
    constexpr int kHeld = 100;
    const struct Case {
        const char* what;
        Display display;
        int64_t drawUs;
        int64_t swapUs = 300;  // the hand-over where the swap does not wait
    } cases[] = {
        {"no count, held a quarter period", {60, false, false, 0, false, kHeld, 4200}, 2000},
        {"no count, held a period, frames of 5 ms", {60, false, false, 0, false, kHeld, 16700},
         5000},
        {"no count, 144 Hz, held half a period", {144, false, false, 0, false, kHeld, 3500}, 2000},
        {"no count, a hand-over of 3 ms, frames of 1 ms, held a period",
         {60, false, false, 0, false, kHeld, 16700}, 1000, 3000},
        {"counted, does not wait, held half a period", {60, false, true, 0, false, kHeld, 8300},
         2000},
        {"counted, waits, held half a period", {60, true, true, 0, false, kHeld, 8300}, 2000},
        {"counted, waits, held two periods", {60, true, true, 0, false, kHeld, 33400}, 2000},
    };
    for (const Case& c : cases) {
        const int hz = c.display.refreshHz;
        const int64_t periodUs = 1000000 / hz;
        const Presents run = Simulate(c.display, hz, c.drawUs, c.swapUs);
        EXPECT_NEAR(run.PresentsPerSecond(), hz, hz * 0.005) << c.what;
        if (c.display.swapWaits) {
            EXPECT_EQ(run.totalWaitUs, 0) << c.what;
        } else {
            const size_t from = c.display.counted ? 20 : 0;
            EXPECT_GE(run.ShortestGapUs(from), periodUs) << c.what;
        }
    }
}

// How long a swap that does not wait holds the caller: from fromUs to toUs,
// else (tailShare per cent of swaps) up to tailUs, drawn from a fixed seed.
struct HandOver {
    int64_t fromUs = 300, toUs = 300;
    int tailShare = 0;
    int64_t tailUs = 0;
};

constexpr HandOver kQuick{};
constexpr HandOver kSlow{3000, 3000};
// Swaps of a full 1920x1080 frame on a software driver: mostly 2-6 ms, one
// in ten up to 12 ms.
constexpr HandOver kFullScreen{2000, 6000, 10, 12000};
// A busy machine: quick hand-overs, one in twenty held up to a period.
constexpr HandOver kBusy{300, 1000, 5, 17000};

// The game's loop in front of the pacer: a millisecond clock, at most 90
// frames a second (a frame is due once the accumulated time makes a whole
// 90th of a second; a pass with no frame due sleeps to the first whole
// millisecond at which one is), drawingUs of drawing, and the display as
// above. Where the swap waits, some swaps may return late by up to lateUs (a
// thread woken late), with the given share, drawn from a fixed seed.
struct Machine {
    HandOver handOver = kQuick;
    int lateShare = 0;  // per cent of swaps
    int64_t lateUs = 0;
};

struct CappedRun {
    int presents = 0;
    int mostInASecond = 0;  // presents in the busiest whole second after the first
    double seconds = 0;
    double PresentsPerSecond() const { return presents / seconds; }
};

CappedRun SimulateCapped(const Display& display, int pacerHz, int64_t drawingUs,
                         const Machine& machine = {}, int seconds = 20) {
    platform::PresentPacer pacer(pacerHz, display.counted);
    Swapper swapper(display);
    std::mt19937 random(7);
    const auto share = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const auto between = [&](int64_t from, int64_t to) {
        return std::uniform_int_distribution<int64_t>(from, to)(random);
    };
    const HandOver& h = machine.handOver;
    constexpr int64_t kStartUs = 1000000, kPassUs = 50;
    const int64_t endUs = kStartUs + seconds * int64_t{1000000};
    std::vector<int> perSecond(seconds + 1, 0);
    CappedRun run;
    int64_t t = kStartUs;
    int64_t lastMs = t / 1000;
    double accumulated = 0;
    int frame = 0;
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
        const int64_t handOverUs =
            share(h.tailShare) ? between(h.toUs, h.tailUs) : between(h.fromUs, h.toUs);
        int64_t end = swapper.Swap(t + drawingUs, handOverUs, frame++);
        if (display.swapWaits && share(machine.lateShare)) end += between(0, machine.lateUs);
        t = end + pacer.WaitAfterSwap(end, swapper.Refreshes(end));
        ++run.presents;
        const int64_t second = (t - kStartUs) / 1000000;
        if (second <= seconds) ++perSecond[second];
    }
    run.seconds = (t - kStartUs) / 1e6;
    run.mostInASecond = *std::max_element(perSecond.begin() + 1, perSecond.end() - 1);
    return run;
}

// Behind the game's cap of 90 frames a second. Where the swap does not wait,
// the presents stay at the display's rate however long a frame takes to hand
// over: a hand-over near the cap's own frame interval is no display's beat.
// Where the swap waits, the display's own rate is shown up to the cap,
// whatever rate the window was told, and a late swap now and then changes
// nothing. Where it waits but the driver counts no refreshes (none known to
// do so) the presents are paced at the rate told.
TEST(PresentPacer, BehindTheGamesFrameCapTheDisplaysBeatIsShown) {
    const struct Case {
        const char* what;
        Display display;
        int pacerHz;  // the rate told; 0 when unknown
        int64_t drawingUs;
        Machine machine;
        double leastPerSecond, mostPerSecond;
        int mostInASecond;
    } cases[] = {
        {"no count, 60 Hz", {60, false, false}, 60, 2000, {}, 59, 60.5, 61},
        {"no count, 60 Hz, hand-over 3 ms", {60, false, false}, 60, 1000, {kSlow}, 59, 60.5, 61},
        {"no count, 60 Hz, full-screen hand-overs", {60, false, false}, 60, 1000, {kFullScreen},
         58, 60.5, 61},
        {"no count, 60 Hz, busy", {60, false, false}, 60, 1000, {kBusy}, 55, 60.5, 61},
        {"no count, 60 Hz, busy, frames of 15 ms", {60, false, false}, 60, 15000, {kBusy}, 45,
         60.5, 61},
        {"no count, rate unknown, full-screen hand-overs", {144, false, false}, 0, 1000,
         {kFullScreen}, 58, 60.5, 61},
        {"no count, 144 Hz", {144, false, false}, 144, 2000, {}, 89.5, 90.5, 91},
        {"counted, does not wait, 60 Hz, full-screen hand-overs", {60, false, true}, 60, 1000,
         {kFullScreen}, 58, 60.5, 62},
        {"counted, does not wait, 60 Hz, hand-over 3 ms", {60, false, true}, 60, 1000, {kSlow}, 59,
         60.5, 62},
        {"counted, does not wait, 60 Hz, busy", {60, false, true}, 60, 1000, {kBusy}, 55, 60.5, 62},
        {"counted, does not wait, 144 Hz", {144, false, true}, 144, 2000, {}, 89.5, 90.5, 91},
        {"waits, 60 Hz told 60", {60, true, true}, 60, 2000, {}, 59.5, 60.5, 61},
        {"waits, 75 Hz told 60", {75, true, true}, 60, 2000, {}, 74.5, 75.5, 76},
        {"waits, 120 Hz told 60", {120, true, true}, 60, 2000, {}, 89, 90.5, 91},
        {"waits, 240 Hz told 60", {240, true, true}, 60, 2000, {}, 89, 90.5, 91},
        {"waits, 144 Hz, rate unknown", {144, true, true}, 0, 2000, {}, 89, 90.5, 91},
        {"waits, 240 Hz, rate unknown", {240, true, true}, 0, 2000, {}, 89, 90.5, 91},
        {"waits, a frame queued ahead, 60 Hz", {60, true, true, 0, true}, 60, 2000, {}, 59.5, 60.5,
         61},
        {"waits, 60 Hz, half the swaps up to 5 ms late", {60, true, true}, 60, 2000,
         {kQuick, 50, 5000}, 59.5, 60.5, 61},
        {"waits, 144 Hz told 60, half the swaps up to 3 ms late", {144, true, true}, 60, 2000,
         {kQuick, 50, 3000}, 88, 90.5, 91},
        {"waits, no count, 60 Hz told 60", {60, true, false}, 60, 2000, {}, 59.5, 60.5, 61},
        {"waits, no count, 120 Hz told 60: the rate told", {120, true, false}, 60, 2000, {}, 59.5,
         60.5, 61},
    };
    for (const Case& c : cases) {
        const CappedRun run = SimulateCapped(c.display, c.pacerHz, c.drawingUs, c.machine);
        EXPECT_GE(run.PresentsPerSecond(), c.leastPerSecond) << c.what;
        EXPECT_LE(run.PresentsPerSecond(), c.mostPerSecond) << c.what;
        EXPECT_LE(run.mostInASecond, c.mostInASecond) << c.what;
    }
}

// Whether the driver counts refreshes and the display's rate are taken again
// at every mode set, and whether the swap waits is found out again.
TEST(PresentPacer, AModeSetTakesTheRateAndTheDriversCountAgain) {
    platform::PresentPacer pacer(60, true);
    EXPECT_FALSE(pacer.Paced());
    // Swaps that return twice per refresh: they do not wait.
    int64_t t = 0;
    for (int i = 0; i < 8 && !pacer.Paced(); ++i) t += pacer.WaitAfterSwap(t, t / 16667) + 8000;
    EXPECT_TRUE(pacer.Paced());
    EXPECT_EQ(pacer.WaitAfterSwap(t, t / 16667), 1000000 / 60 - 8000);

    // On a display of another rate, with a driver that counts none: paced at that rate.
    pacer.ModeSet(144, false);
    EXPECT_TRUE(pacer.Paced());
    t += 100000;
    EXPECT_EQ(pacer.WaitAfterSwap(t), 0);
    EXPECT_EQ(pacer.WaitAfterSwap(t + 2000), 1000000 / 144 - 2000);

    // Counted again: the swap is taken to wait until its presents outrun the
    // refreshes, whatever was found before.
    pacer.ModeSet(60, true);
    EXPECT_FALSE(pacer.Paced());
    t += 100000;
    for (int i = 0; i < 20; ++i, t += 16667) EXPECT_EQ(pacer.WaitAfterSwap(t, t / 16667), 0);
    EXPECT_FALSE(pacer.Paced());
}

// A mode set changes the pacing from its first present on: that present is
// held a period of the new rate after the present before the mode set where
// the swap does not wait, and not at all where the driver's count is to tell
// first, whatever was found before.
TEST(PresentPacer, PacingAfterAModeSetStartsAtItsFirstPresent) {
    constexpr int64_t kGapUs = 2000;  // from the present before the mode set
    const struct Case {
        const char* what;
        int hzBefore;
        bool countedBefore;
        int hz;
        bool counted;
        int64_t wait;
    } cases[] = {
        {"no count, 60 Hz, then no count, 144 Hz", 60, false, 144, false, 1000000 / 144 - kGapUs},
        {"no count, 144 Hz, then no count, 60 Hz", 144, false, 60, false, 1000000 / 60 - kGapUs},
        {"a swap found not to wait, then no count, 75 Hz", 60, true, 75, false,
         1000000 / 75 - kGapUs},
        {"a swap found not to wait, then counted again", 60, true, 60, true, 0},
        {"no count, then counted", 60, false, 60, true, 0},
    };
    for (const Case& c : cases) {
        platform::PresentPacer pacer(c.hzBefore, c.countedBefore);
        // Presents 8 ms apart; where counted, the count stands still: the
        // swap is found not to wait.
        int64_t t = 0;
        for (int i = 0; i < 10; ++i) t += pacer.WaitAfterSwap(t, 7) + 8000;
        ASSERT_TRUE(pacer.Paced()) << c.what;
        const int64_t before = t + pacer.WaitAfterSwap(t, 7);  // when it returned
        pacer.ModeSet(c.hz, c.counted);
        EXPECT_EQ(pacer.WaitAfterSwap(before + kGapUs, 8), c.wait) << c.what;
    }
}

// Presents of a swap that waits see the count advance once each, give or take
// the frames queued ahead; a reading that failed or a count that went back
// (another monitor's counter) starts the run anew rather than be taken for
// presents that outrun the refreshes.
TEST(PresentPacer, OnlyARunOfPresentsFasterThanTheRefreshesShowsASwapThatDoesNotWait) {
    const struct Case {
        const char* what;
        std::vector<std::optional<int64_t>> counts;  // a present every 16 ms
        bool paced;
    } cases[] = {
        {"one refresh each", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false},
        {"two presents in one refresh, three times", {1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8}, false},
        {"three frames queued, then one each", {1, 1, 1, 1, 2, 3, 4, 5, 6}, false},
        {"five presents in one refresh", {1, 1, 1, 1, 1, 2}, true},
        {"thirteen presents in nine refreshes", {1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8, 9, 10}, true},
        {"a failed reading between", {1, 1, 1, 1, std::nullopt, 2, 2, 2, 2, 3}, false},
        {"the count went back", {100, 101, 102, 5, 5, 5, 6, 7}, false},
    };
    for (const Case& c : cases) {
        platform::PresentPacer pacer(60, true);
        int64_t t = 0;
        for (const std::optional<int64_t>& count : c.counts) {
            pacer.WaitAfterSwap(t, count);
            t += 16000;
        }
        EXPECT_EQ(pacer.Paced(), c.paced) << c.what;
    }
}

// Presents are held a period apart from the previous present, not from the
// previous swap: after a pause the first quick swap is not delayed, and a
// clock that steps back never leads to a wait of more than a period.
TEST(PresentPacer, WaitsCountFromThePreviousPresent) {
    platform::PresentPacer pacer(60);
    EXPECT_EQ(pacer.WaitAfterSwap(100), 0);
    EXPECT_EQ(pacer.WaitAfterSwap(5000100), 0);  // after a pause
    const int64_t wait = pacer.WaitAfterSwap(5002100);
    EXPECT_EQ(wait, 1000000 / 60 - 2000);
    // The next quick swap after that wait is held as long again.
    const int64_t next = 5002100 + wait;
    EXPECT_EQ(pacer.WaitAfterSwap(next + 2000), wait);
    EXPECT_EQ(pacer.WaitAfterSwap(200), 0);  // the clock went back
}

}  // namespace
