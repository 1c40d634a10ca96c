// The SDL window's present on a real display (the test script runs these under
// Xvfb), with SDL's swap, the driver's glFinish, the driver's count of
// refreshes and the sleep after a present taken over (driver_stand_ins.cpp).
// A program of its own: every window test in it runs through these stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "driver_stand_ins.h"
#include "platform/window.h"
#include "screen_rate.h"

namespace {

// The sleeps after presents made one after the other.
std::vector<int64_t> SleepsOverPresents(platform::Window& w, int presents) {
    presenttest::StartRecordingSleeps();
    for (int i = 0; i < presents; ++i) w.SwapBuffers();
    return presenttest::StopRecordingSleeps();
}

// At every mode set the window takes again the display's rate (the driver's
// where it tells one, else the screen's as RandR tells it) and whether the
// driver counts refreshes. Where it counts none, presents are paced at that
// rate; where it counts and the count advances with every swap, the swap
// waits and nothing is added; where the count stays, the presents are paced.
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
        {"no count of refreshes, screen at 75 Hz again", 75, {}, 75},
    };
    bool small = false;
    for (const Case& c : cases) {
        const presenttest::ScreenRate screen(c.screenHz);
        ASSERT_TRUE(screen.Shown()) << c.what;
        presenttest::SetDriver(c.driver);
        small = !small;
        ASSERT_TRUE(w->SetMode(small ? 320 : 640, small ? 240 : 480, false)) << c.what;
        presenttest::ResetFinishes();
        const std::vector<int64_t> sleeps = SleepsOverPresents(*w, 20);
        EXPECT_EQ(presenttest::Finishes(), 0) << c.what;
        if (c.pacedHz == 0) {
            EXPECT_TRUE(sleeps.empty()) << c.what << ": " << sleeps.size() << " sleeps";
            continue;
        }
        ASSERT_FALSE(sleeps.empty()) << c.what;
        // A present right after the last waits most of a period, never more.
        const int64_t periodUs = 1000000 / c.pacedHz;
        const int64_t longest = *std::max_element(sleeps.begin(), sleeps.end());
        EXPECT_LE(longest, periodUs) << c.what;
        EXPECT_GT(longest, periodUs / 2) << c.what;
    }
}

}  // namespace
