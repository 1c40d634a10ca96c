/*
 * Tests how the full-screen code chooses which monitor of the X screen to cover, using built lists
 * with no display opened.
 */
#include "platform/x11_full_screen.h"

#include <gtest/gtest.h>

#include <vector>

// Full screen covers the primary monitor of the X screen.
TEST(PrimaryMonitor, IsTheOneMarkedPrimaryElseTheFirst) {
    using platform::MonitorInfo;
    // A monitor marked primary wins. Otherwise the first listed is taken, even when another lies
    // at the origin. A zero-sized monitor is skipped even if marked primary.
    const struct Case {
        const char* what;
        std::vector<MonitorInfo> monitors;
        bool found;
        int x, y, w, h;
    } cases[] = {
        {"one monitor: the whole screen", {{{0, 0, 1920, 1080}, false}}, true, 0, 0, 1920, 1080},
        {"two side by side, the right one primary",
         {{{0, 0, 1920, 1080}, false}, {{1920, 0, 1920, 1080}, true}}, true, 1920, 0, 1920, 1080},
        {"two of different sizes, the left one primary",
         {{{0, 0, 2560, 1440}, true}, {{2560, 0, 1920, 1080}, false}}, true, 0, 0, 2560, 1440},
        {"none marked primary: the first listed",
         {{{1280, 0, 1920, 1200}, false}, {{0, 0, 1280, 1024}, false}}, true, 1280, 0, 1920, 1200},
        {"a monitor of no size is passed over",
         {{{0, 0, 0, 0}, true}, {{0, 0, 1024, 768}, false}}, true, 0, 0, 1024, 768},
        {"no monitors: X cannot tell", {}, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto m = platform::PrimaryMonitor(c.monitors);
        ASSERT_EQ(m.has_value(), c.found) << c.what;
        // An empty result has no coordinates to check, so only the cases that expect a monitor go
        // on to compare x, y, width and height.
        if (!m) continue;
        EXPECT_EQ(m->x, c.x) << c.what;
        EXPECT_EQ(m->y, c.y) << c.what;
        EXPECT_EQ(m->width, c.w) << c.what;
        EXPECT_EQ(m->height, c.h) << c.what;
    }
}
