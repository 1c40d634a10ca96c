/*
 * Drives ST_TIMER with explicit millisecond readings through UpdateAt and checks the delta in
 * seconds between the last two readings. The delta is clamped to the maximum given to the
 * constructor unless that maximum is zero. Equal readings give zero, and the subtraction is
 * unsigned, so a wrap of the 32-bit clock still yields the small step.
 */
#include "engine/frame_timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

TEST(FrameTimer, StepIsClampedToTheMaximum) {
    VUZ::ST_TIMER timer(0.18f);
    timer.UpdateAt(1000);
    timer.UpdateAt(1500);
    EXPECT_EQ(timer.GetDelta(), 0.18f);
    EXPECT_EQ(timer.GetCurTime(), 1500u);
    timer.UpdateAt(1520);
    EXPECT_EQ(timer.GetDelta(), 0.02f);
}

TEST(FrameTimer, NoMaximumMeansNoClamp) {
    VUZ::ST_TIMER timer(0.0f);
    timer.UpdateAt(0);
    timer.UpdateAt(5000);
    EXPECT_EQ(timer.GetDelta(), 5.0f);
}

TEST(FrameTimer, SameMillisecondGivesZero) {
    VUZ::ST_TIMER timer(0.18f);
    timer.UpdateAt(700);
    timer.UpdateAt(700);
    EXPECT_EQ(timer.GetDelta(), 0.0f);
}

TEST(FrameTimer, ClockWrapGivesTheSmallStep) {
    VUZ::ST_TIMER timer(0.18f);
    timer.UpdateAt(0xFFFFFFF6u);  // 10 ms before the wrap
    // That is 10 ms before the wrap plus 6 ms after it, so the step is 16 ms, or 0.016 s, which
    // stays below the 0.18 clamp.
    timer.UpdateAt(6u);
    EXPECT_EQ(timer.GetDelta(), 0.016f);
}

TEST(FrameTimer, StartsAtZeroOnTheClock) {
    const uint32_t before = platform::NowMs();
    VUZ::ST_TIMER timer(0.18f);
    EXPECT_EQ(timer.GetDelta(), 0.0f);
    EXPECT_LE(timer.GetCurTime() - before, 1000u);
    EXPECT_EQ(timer.Update(), 0);
    EXPECT_GE(timer.GetDelta(), 0.0f);
    EXPECT_LE(timer.GetDelta(), 0.18f);
}
