/*
 * Checks ModeRefreshHz against the timings of known display modes.
 */
#include "platform/x11_refresh_rate.h"

#include <gtest/gtest.h>

// The rate the pacer is given comes from the display mode's timings.
TEST(ModeRefreshHz, FromTheModesTimings) {
    // Each expected rate is the dot clock over hTotal times vTotal, doubled for interlace and
    // halved for double scan. For example, 74250000 / (2200 * 1125) gives 30 frames, which is 60
    // fields. A zero clock yields 0.
    const struct Case {
        const char* what;
        unsigned long dotClock;
        unsigned hTotal, vTotal;
        bool doubleScan, interlace;
        double hz;
    } cases[] = {
        {"1920x1080 at 60 Hz", 148500000, 2200, 1125, false, false, 60.0},
        {"1920x1080 at 59.94 Hz", 148352000, 2200, 1125, false, false, 59.94},
        {"2560x1440 at 144 Hz", 586586000, 2720, 1497, false, false, 144.06},
        {"1920x1080 interlaced: 60 fields a second", 74250000, 2200, 1125, false, true, 60.0},
        {"640x480 double-scanned: 60 Hz", 25175000, 800, 262, true, false, 60.05},
        {"a mode without timings (virtual display)", 0, 0, 0, false, false, 0.0},
        {"no pixel clock", 0, 2200, 1125, false, false, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(platform::ModeRefreshHz(c.dotClock, c.hTotal, c.vTotal, c.doubleScan, c.interlace),
                    c.hz, 0.01)
            << c.what;
}
