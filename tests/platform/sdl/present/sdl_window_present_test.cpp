// The SDL window's present on a real display (the test script runs these under
// Xvfb), with SDL's swap, the driver's glFinish, the driver's count of
// refreshes and the sleep after a present taken over (driver_stand_ins.cpp).
// A program of its own: every window test in it runs through these stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver_stand_ins.h"
#include "platform/window.h"
#include "screen_rate.h"

// After our headers: Xlib's macros would clash with their names.
#include <GL/glx.h>

namespace {

int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// One present as the caller saw it: when the call began and returned, and
// the sleep it asked for (0: none).
struct Present {
    int64_t startUs = 0, endUs = 0;
    int64_t sleptUs = 0;
};

Present PresentOnce(platform::Window& w) {
    Present p;
    presenttest::StartRecordingSleeps();
    p.startUs = NowUs();
    w.SwapBuffers();
    p.endUs = NowUs();
    const std::vector<int64_t> sleeps = presenttest::StopRecordingSleeps();
    for (int64_t s : sleeps) p.sleptUs += s;
    return p;
}

// The window's mode set anew (sizes taking turns, so that the set is never
// the same mode again) between a present before it and `count` presents after.
// The first of the result is the present before.
std::vector<Present> PresentsAroundAModeSet(platform::Window& w, bool* small, int count) {
    std::vector<Present> presents{PresentOnce(w)};
    *small = !*small;
    if (!w.SetMode(*small ? 320 : 640, *small ? 240 : 480, false)) return {};
    for (int i = 0; i < count; ++i) presents.push_back(PresentOnce(w));
    return presents;
}

// Presents paced at pacedHz from the present `from` after the mode set on: a
// present that did not sleep came a period or more after the one before it
// began (the pacer counts from the end of the swap before, or later); a
// present right after the one before waits most of a period, never more.
void ExpectPaced(const std::string& what, const std::vector<Present>& presents, int pacedHz,
                 size_t from) {
    const int64_t periodUs = 1000000 / pacedHz;
    int64_t longest = 0;
    for (size_t i = 1; i < presents.size(); ++i) {
        longest = std::max(longest, presents[i].sleptUs);
        if (i - 1 < from || presents[i].sleptUs > 0) continue;
        EXPECT_GE(presents[i].endUs - presents[i - 1].startUs, periodUs)
            << what << ": present " << i - 1 << " after the mode set was not paced";
    }
    EXPECT_LE(longest, periodUs) << what;
    EXPECT_GT(longest, periodUs / 2) << what;
}

// Presents of a driver that counts refreshes are taken to wait for the
// display until the count shows they do not: the first four after a mode set
// go unpaced, the fifth sees the count stand still over four intervals (a
// swap may return while up to three frames are queued) and is paced.
constexpr size_t kPresentsToShowTheCount = 4;

// At every mode set the window takes again the display's rate (the driver's
// where it tells one, rounded to whole Hz, else the screen's as RandR tells
// it) and whether the driver counts refreshes. Where it counts none, presents
// are paced at that rate from the first after the mode set; where it counts
// and the count advances with every swap, the swap waits and nothing is
// added; where the count stays, the presents are paced as soon as it shows.
// The drawing is never finished before a swap (a stall that tells nothing).
TEST(SdlWindowPresent, PacesAtTheRateTakenAtEachModeSetUnlessTheDriverShowsTheSwapWaits) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    const struct Case {
        const char* what;
        int screenHz;
        presenttest::Driver driver;
        int pacedHz;  // 0: not paced
    } cases[] = {
        {"no count of refreshes, screen at 75 Hz", 75, {}, 75},
        {"no count of refreshes, screen at 144 Hz", 144, {}, 144},
        {"counted, the swap waits", 144, {true, true, 144}, 0},
        {"counted, the swap does not wait, the driver tells 50 Hz", 144, {true, false, 50}, 50},
        {"counted, the swap does not wait, the driver tells no rate", 75, {true, false, 0}, 75},
        {"counted, the swap does not wait, the driver tells 29.5 Hz", 144, {true, false, 59, 2},
         30},
        {"counted by the video sync counter, the swap waits", 144, {true, true, 0, 1, true}, 0},
        {"counted by the video sync counter, the swap does not wait", 75, {true, false, 0, 1, true},
         75},
        {"no count of refreshes, screen at 75 Hz again", 75, {}, 75},
    };
    bool small = false;
    ASSERT_TRUE(w->SetMode(640, 480, false));
    for (const Case& c : cases) {
        const presenttest::ScreenRate screen(c.screenHz);
        ASSERT_TRUE(screen.Shown()) << c.what;
        presenttest::SetDriver(c.driver);
        presenttest::ResetFinishes();
        const std::vector<Present> presents = PresentsAroundAModeSet(*w, &small, 20);
        ASSERT_FALSE(presents.empty()) << c.what;
        EXPECT_EQ(presenttest::Finishes(), 0) << c.what;
        if (c.pacedHz == 0) {
            for (size_t i = 1; i < presents.size(); ++i)
                EXPECT_EQ(presents[i].sleptUs, 0) << c.what << ": present " << i - 1;
            continue;
        }
        ExpectPaced(c.what, presents, c.pacedHz, c.driver.counts ? kPresentsToShowTheCount : 0);
    }
}

// The machine's own driver, where it offers no count of refreshes (Mesa's
// software driver under Xvfb hands out the functions of both counters all
// the same, and they fail): the presents are paced at the screen's rate.
TEST(SdlWindowPresent, TheMachinesDriverWithoutACountOfRefreshesIsPaced) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    presenttest::Driver machines;
    machines.machines = true;
    presenttest::SetDriver(machines);
    ASSERT_TRUE(w->SetMode(640, 480, false));
    Display* display = glXGetCurrentDisplay();
    ASSERT_NE(display, nullptr);
    const std::string offered = glXQueryExtensionsString(display, DefaultScreen(display));
    for (const char* counter : {"GLX_OML_sync_control", "GLX_SGI_video_sync"})
        if ((" " + offered + " ").find(std::string(" ") + counter + " ") != std::string::npos)
            GTEST_SKIP() << "the driver offers " << counter;
    const presenttest::ScreenRate screen(75);
    ASSERT_TRUE(screen.Shown());
    bool small = false;
    const std::vector<Present> presents = PresentsAroundAModeSet(*w, &small, 20);
    ASSERT_FALSE(presents.empty());
    ExpectPaced("the machine's driver", presents, 75, 0);
}

}  // namespace
