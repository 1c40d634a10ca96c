/*
 * Tests the geometry behind X11 multi-monitor handling, using hand-built monitor and CRTC lists
 * instead of a live display. PrimaryMonitor picks the rectangle the game treats as the desktop.
 * MonitorRefreshHz finds the rate of the CRTC that shows a monitor, and ModeRefreshHz turns a
 * mode's timings into a rate. CentredCorner places a window's top-left corner on an area. Each
 * test walks a table of named cases and streams the name into every failure message.
 */
#include "platform/x11/x11_monitors.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/logic/screen_rect.h"

namespace {

using platform::CrtcInfo;
using platform::MonitorInfo;
using platform::ScreenRect;

// Compares field by field, so a failure names the exact coordinate and the case it came from.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const char* what) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
}

// The game's desktop: full screen covers it, a window is centred on it.
TEST(PrimaryMonitor, IsTheOneMarkedPrimaryElseTheOneAtTheOriginElseTheFirst) {
    // found tells whether any monitor should come back, and want is checked only then; a
    // zero-sized monitor is skipped even when marked primary.
    const struct Case {
        const char* what;
        std::vector<MonitorInfo> monitors;
        bool found;
        ScreenRect want;
    } cases[] = {
        {"one monitor: the whole screen", {{{0, 0, 1920, 1080}, false, {}}}, true, {0, 0, 1920, 1080}},
        {"two side by side, the right one primary",
         {{{0, 0, 1920, 1080}, false, {}}, {{1920, 0, 1920, 1080}, true, {}}}, true,
         {1920, 0, 1920, 1080}},
        {"two of different sizes, the left one primary",
         {{{0, 0, 2560, 1440}, true, {}}, {{2560, 0, 1920, 1080}, false, {}}}, true,
         {0, 0, 2560, 1440}},
        {"none marked primary: the one at the screen's origin",
         {{{1280, 0, 1920, 1200}, false, {}}, {{0, 0, 1280, 1024}, false, {}}}, true,
         {0, 0, 1280, 1024}},
        {"none marked primary, none at the origin: the first listed",
         {{{1280, 100, 1920, 1200}, false, {}}, {{0, 50, 1280, 1024}, false, {}}}, true,
         {1280, 100, 1920, 1200}},
        {"a monitor of no size is passed over",
         {{{0, 0, 0, 0}, true, {}}, {{0, 0, 1024, 768}, false, {}}}, true, {0, 0, 1024, 768}},
        {"no monitors: X cannot tell", {}, false, {}},
    };
    // ASSERT ends the test at the first case whose presence is wrong, because the optional must
    // not be dereferenced when empty.
    for (const Case& c : cases) {
        const auto m = platform::PrimaryMonitor(c.monitors);
        ASSERT_EQ(m.has_value(), c.found) << c.what;
        if (m) ExpectRect(m->rect, c.want, c.what);
    }
}

// Presents are paced at the primary monitor's rate.
TEST(MonitorRefreshHz, IsThatOfTheCrtcThatShowsTheMonitor) {
    // Two CRTCs side by side: outputs 10 at 60 Hz on the left, 20 at 144 Hz
    // on the right.
    const std::vector<CrtcInfo> sideBySide = {{{0, 0, 1920, 1080}, {10}, 60.0},
                                              {{1920, 0, 2560, 1440}, {20}, 144.0}};
    // The CRTC that drives one of the monitor's listed outputs wins over the monitor's own
    // rectangle; overlap decides only when no outputs are listed. For a monitor at 1800,0 of width
    // 1920, the left CRTC covers 120 columns and the right covers 1800, so 144 Hz is expected. A
    // rate of 0 means none could be found.
    const struct Case {
        const char* what;
        MonitorInfo monitor;
        std::vector<CrtcInfo> crtcs;
        double hz;
    } cases[] = {
        {"the CRTC that drives its output", {{1920, 0, 2560, 1440}, true, {20}}, sideBySide, 144.0},
        {"its output's CRTC, wherever the monitor is said to lie", {{0, 0, 1920, 1080}, true, {20}},
         sideBySide, 144.0},
        {"set by hand without outputs: the CRTC that covers the most of it",
         {{1800, 0, 1920, 1080}, true, {}}, sideBySide, 144.0},
        {"set by hand on one CRTC of a screen split in two",
         {{1920, 0, 1920, 1080}, true, {}}, {{{0, 0, 3840, 1080}, {30}, 75.0}}, 75.0},
        {"no CRTC under it", {{5000, 0, 800, 600}, true, {}}, sideBySide, 0.0},
        {"a mode without timings (a virtual frame buffer)", {{0, 0, 1920, 1080}, true, {30}},
         {{{0, 0, 1920, 1080}, {30}, 0.0}}, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(platform::MonitorRefreshHz(c.monitor, c.crtcs), c.hz) << c.what;
}

// The rate the pacer is given comes from the display mode's timings.
TEST(ModeRefreshHz, FromTheModesTimings) {
    // The expected rate is the dot clock over hTotal times vTotal: 148500000 / (2200 * 1125) = 60.
    // Interlaced modes count fields, doubling the 30 frames that 74250000 gives. Double-scanned
    // modes halve the rate, so 25175000 / (800 * 262), about 120.1, becomes 60.05. A zero clock or
    // zero totals give 0.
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
    // A tolerance of 0.01 lets computed rates such as 59.94... match the rounded table values.
    for (const Case& c : cases)
        EXPECT_NEAR(platform::ModeRefreshHz(c.dotClock, c.hTotal, c.vTotal, c.doubleScan, c.interlace),
                    c.hz, 0.01)
            << c.what;
}

// A window is centred on the desktop, the primary monitor, not on the whole
// X screen across every monitor.
TEST(CentredCorner, CentresTheWindowOnTheArea) {
    // The corner is the area's origin plus half the spare room, rounded down. For a 1920x1080
    // area, (1920 - 1024) / 2 = 448 and (1080 - 768) / 2 = 156; for width 1365, (1365 - 1024) / 2
    // = 170.5 becomes 170. Where the window is larger in one direction, the corner sits at the
    // area's edge in that direction instead of going below it.
    const struct Case {
        const char* what;
        ScreenRect area;
        int w, h, x, y;
    } cases[] = {
        {"one 1920x1080 monitor", {0, 0, 1920, 1080}, 1024, 768, 448, 156},
        {"the right one of two, primary", {1920, 0, 1920, 1080}, 1024, 768, 2368, 156},
        {"a monitor below another", {0, 1080, 1280, 1024}, 1024, 768, 128, 1208},
        {"odd sizes round down", {0, 0, 1365, 767}, 1024, 600, 170, 83},
        {"a window larger than the monitor: its corner stays on it", {1920, 0, 800, 600}, 1024,
         768, 1920, 0},
        {"wider than the monitor only", {1920, 0, 800, 1080}, 1024, 768, 1920, 156},
        {"taller than the monitor only", {0, 1080, 1280, 600}, 1024, 768, 128, 1080},
        {"exactly the monitor's size", {1920, 0, 1024, 768}, 1024, 768, 1920, 0},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        platform::CentredCorner(c.area, c.w, c.h, &x, &y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

}  // namespace
