#include "platform/present_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each row: the times (microseconds) at which swaps return, and the waits the
// pacer asks for after each; a wait delays when that present returns, so the
// next swap cannot come back before it (the times below respect that).
TEST(PresentPacer, SwapsComeAtMostOncePerRefreshPeriod) {
    const struct Case {
        const char* what;
        std::vector<int64_t> swaps;
        std::vector<int64_t> waits;
    } cases[] = {
        {"no vertical sync: a swap returns at once", {0, 2000, 18666, 35332},
         {0, 14666, 14666, 14666}},
        {"vertical sync at 60 Hz: never waits", {0, 16666, 33332, 49998}, {0, 0, 0, 0}},
        {"a display a little faster than 60 Hz: no wait", {0, 16600, 33200, 49800}, {0, 0, 0, 0}},
        {"slow frames: never waits", {0, 77000, 154000}, {0, 0, 0}},
        {"a pause, then a quick swap", {0, 5000000, 5001000}, {0, 0, 15666}},
        {"a clock that goes back: no wait", {100000, 50000, 52000}, {0, 0, 14666}},
    };
    for (const Case& c : cases) {
        platform::PresentPacer pacer(60);
        std::vector<int64_t> waits;
        for (int64_t t : c.swaps) waits.push_back(pacer.WaitAfterSwap(t));
        EXPECT_EQ(waits, c.waits) << c.what;
    }
}

TEST(PresentPacer, UnknownRateIsSixtyHertz) {
    EXPECT_EQ(platform::PresentPacer().PeriodUs(), 16666);
    EXPECT_EQ(platform::PresentPacer(0).PeriodUs(), 16666);
    EXPECT_EQ(platform::PresentPacer(120).PeriodUs(), 8333);
}

}  // namespace
