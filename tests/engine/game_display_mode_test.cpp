// The game object on the platform fakes: the letterbox of a display mode and
// the mapping of window pixels back to the game's coordinates.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "engine/input_state.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "support/temp_folder.h"

namespace {

using game_test::GameTest;
using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

// One row gives whether the game switches to full screen, the window pixel pushed, and the design
// coordinates expected.
struct MouseCase {
    const char* name;
    bool full;
    int px, py, x, y;
};
void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class MouseMapTest : public GameTest, public ::testing::WithParamInterface<MouseCase> {};

// The game starts at 1024 by 768 on a 1920 by 1080 desktop. In full screen, the picture is scaled
// by 1080 / 768 into a frame 1440 wide starting at x 240. So pixel 1679 maps to (1679 - 240) *
// 1024 / 1440, which is about 1023.3 and gives 1023, and y 1079 gives 767. In a window, pixels
// pass through unchanged.
TEST_P(MouseMapTest, WindowPixelsMapBackToDesignCoordinates) {
    const MouseCase& c = GetParam();
    VUZ::ST_GAME* g = Make(1920, 1080);
    std::filesystem::create_directories(GameFolder());
    WriteFile(GameFolder() + "game.xml", Xml(1024, 768, true, false));
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    if (c.full) g->ChangeResolution(1024, 768, true);
    window->PushMouseMove(c.px, c.py);
    g->GetApp().PumpOne();
    EXPECT_EQ(g->GetInput()->GetMouseX(), c.x);
    EXPECT_EQ(g->GetInput()->GetMouseY(), c.y);
}

INSTANTIATE_TEST_SUITE_P(Letterbox, MouseMapTest,
                         ::testing::Values(MouseCase{"FullScreenTopLeft", true, 240, 0, 0, 0},
                                           MouseCase{"FullScreenBottomRight", true, 1679, 1079, 1023, 767},
                                           MouseCase{"FullScreenCentre", true, 960, 540, 512, 384},
                                           MouseCase{"Windowed", false, 100, 700, 100, 700}),
                         [](const ::testing::TestParamInfo<MouseCase>& i) { return std::string(i.param.name); });

// Going to full screen keeps the device and only sets a 240-pixel letterbox offset, with a design
// width of 1024 and a centre of 512. Going back to a window resets the device once, sizes the
// client to 1280 and clears the offset.
TEST_F(GameTest, FullScreenSwitchLetterboxesWithoutResettingTheDevice) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const int resets = gpu->resetCount;
    g->ChangeResolution(1024, 768, true);
    EXPECT_EQ(gpu->resetCount, resets);
    EXPECT_EQ(g->GetGfx()->offsetX, 240);
    EXPECT_EQ(g->GetScreenWidth(), 1024);
    EXPECT_EQ(g->centre.x, 512);
    g->ChangeResolution(1280, 1024, false);
    EXPECT_EQ(gpu->resetCount, resets + 1);
    EXPECT_EQ(window->ClientWidth(), 1280);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(g->GetGfx()->offsetX, 0);
    EXPECT_EQ(g->resX, 1920);  // the callers keep the resolution fields
}

}  // namespace
