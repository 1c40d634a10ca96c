/*
 * Checks that an animation over a sprite sheet cuts each frame from the sheet's size divided by
 * its columns and rows, centres its hot spot, maps frame numbers to texel corners row by row from
 * 1, and advances frames with time only while playing.
 */
#include <gtest/gtest.h>

#include "sprite_test_files.h"
#include "support/fake_engine.h"
#include "widgets/sprite_animation.h"

namespace {

TEST(Animation, StepsThroughTheSheetRowByRow) {
    testsupport::FakeEngine engine;
    spritetest::WritePng("sheet.png", 120, 60);  // 3 columns, 2 rows of 40x30
    VUZ::JANIMATION a("sheet.png", 2, 3, 5, 10.0f);
    EXPECT_FLOAT_EQ(a.QuadWidth(), 40);
    EXPECT_FLOAT_EQ(a.QuadHeight(), 30);
    EXPECT_EQ(a.hotSpot.x, 20);
    EXPECT_EQ(a.hotSpot.y, 15);
    EXPECT_EQ(a.frame, 1);
    EXPECT_TRUE(a.playing);

    struct Case {
        int set, frame;
        float u0, v0;
    };
    // Frame 4 opens row two (u 0, v 0.5) and frame 3 ends row one (u 2/3); setting 10 gives 5,
    // while 6, 0 and -2 give 1.
    const Case cases[] = {{4, 4, 0, 0.5f}, {3, 3, 2.0f / 3, 0}, {5, 5, 1.0f / 3, 0.5f},
                          {10, 5, 1.0f / 3, 0.5f}, {6, 1, 0, 0}, {0, 1, 0, 0}, {-2, 1, 0, 0}};
    for (const Case& c : cases) {
        a.SetFrame(c.set);
        EXPECT_EQ(a.frame, c.frame) << c.set;
        EXPECT_FLOAT_EQ(a.quad.v[0].u, c.u0) << c.set;
        EXPECT_FLOAT_EQ(a.quad.v[0].v, c.v0) << c.set;
    }

    // 10 frames a second: at 0.04 s per update the frame changes every third update.
    engine.SetDt(0.04f);
    a.SetFrame(1);
    int changes = 0;
    int last = a.frame;
    for (int i = 0; i < 9; ++i) {
        a.Update(0, 0.0f);
        if (a.frame != last) ++changes;
        last = a.frame;
    }
    // Nine updates of 0.04 s make 0.36 s, so three steps take frame 1 to frame 4.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(a.frame, 4);
    a.playing = false;
    for (int i = 0; i < 9; ++i) a.Update(0, 0.0f);
    EXPECT_EQ(a.frame, 4);
}

TEST(Animation, EmptySheetLayoutIsOneFrame) {
    testsupport::FakeEngine engine;
    spritetest::WritePng("one.png", 16, 16);
    // With no rows, columns or frames the whole 16-pixel image is the one frame.
    VUZ::JANIMATION a("one.png", 0, 0, 0, 5.0f);
    a.SetFrame(7);
    EXPECT_EQ(a.frame, 1);
    EXPECT_FLOAT_EQ(a.QuadWidth(), 16);
}

}  // namespace
