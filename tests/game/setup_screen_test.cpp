// The puzzle set-up strip: its options, keys and the height it takes.
#include <gtest/gtest.h>

#include <memory>

#include "controller_fixture.h"
#include "game/puzzle_setup_screen.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

class SetupScreenTest : public ControllerTest {
protected:
    SetupScreenTest() : screen(std::make_unique<PUZZLE_IMG_HCANGE_SCREEN>()) {}
    int Poll() {
        const int r = screen->Update();
        EndFrame();
        return r;
    }
    // A click on a widget at (x, y): the code of the press and of the release.
    std::pair<int, int> Click(float x, float y) {
        MoveTo(static_cast<int>(x), static_cast<int>(y));
        LeftDown();
        const int a = Poll();
        LeftUp();
        return {a, Poll()};
    }
    std::unique_ptr<PUZZLE_IMG_HCANGE_SCREEN> screen;
};

TEST_F(SetupScreenTest, StartsAtThreePiecesNoDistortionNoTurningAndTakesAThirdOfItsImage) {
    EXPECT_EQ(screen->GetCount(), 3);
    EXPECT_EQ(screen->GetDistort(), 0.0f);
    EXPECT_FALSE(screen->GetRotAccept());
    EXPECT_EQ(screen->GetWidth(), static_cast<int>(0.333f * flow_test::kStripH));
    // Laid out along the bottom of the 1024 x 768 design area.
    EXPECT_EQ(screen->strip->pos.x, 512.0f);
    EXPECT_EQ(screen->strip->pos.y, static_cast<float>(768 - screen->GetWidth() / 2));
}

TEST_F(SetupScreenTest, CountStepsByOneWithinThreeToFifteenAndReportsEachChange) {
    const auto plus = screen->count->plus->pos;
    const auto minus = screen->count->minus->pos;
    Click(minus.x, minus.y);
    EXPECT_EQ(screen->GetCount(), 3);  // not below 3
    int changes = 0;
    for (int i = 0; i < 20; ++i) {
        auto [a, b] = Click(plus.x, plus.y);
        changes += (a == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED) + (b == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED);
        if (i == 0) {
            EXPECT_EQ(screen->GetCount(), 4);
        }
    }
    EXPECT_EQ(screen->GetCount(), 15);  // not above 15
    EXPECT_GE(changes, 12);
}

TEST_F(SetupScreenTest, TheRotationBoxTogglesAndReportsAChange) {
    const auto box = screen->rotation->pos;
    auto [a, b] = Click(box.x, box.y);
    EXPECT_TRUE(a == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED || b == PUZZLE_IMG_HCANGE_SCREEN::RES_CHANGED);
    EXPECT_TRUE(screen->GetRotAccept());
}

TEST_F(SetupScreenTest, EnterAndOkStartEscapeAndCancelDrop) {
    KeyDown(13);
    EXPECT_EQ(Poll(), PUZZLE_IMG_HCANGE_SCREEN::RES_OK);
    KeyUp(13);
    Poll();
    KeyDown(27);
    EXPECT_EQ(Poll(), PUZZLE_IMG_HCANGE_SCREEN::RES_CANCEL);
    KeyUp(27);
    Poll();
    EXPECT_EQ(Click(screen->ok->pos.x, screen->ok->pos.y).second, PUZZLE_IMG_HCANGE_SCREEN::RES_OK);
    EXPECT_EQ(Click(screen->cancel->pos.x, screen->cancel->pos.y).second, PUZZLE_IMG_HCANGE_SCREEN::RES_CANCEL);
}

}  // namespace
}  // namespace controller_test
