// The play panel: the swelling row of tool buttons, their codes, Esc, and
// disabled buttons that still report their click.
#include <gtest/gtest.h>

#include <memory>

#include "config/resource_values.h"
#include "controller_fixture.h"
#include "engine/file_system.h"
#include "game/play_panel.h"
#include "platform/window.h"
#include "widgets/button_act.h"

namespace controller_test {
namespace {

constexpr int kX = 512, kY = 744;

class PlayPanelTest : public ControllerTest {
protected:
    PlayPanelTest() {
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_LEVEL);
        panel = std::make_unique<PLAY_PANEL>(chGAME_PLAY_PANEL);
        panel->SetPos(kX, kY);
    }
    int Poll() {
        const int r = panel->Update(0, 0.0f);
        EndFrame();
        return r;
    }
    std::unique_ptr<PLAY_PANEL> panel;
};

TEST_F(PlayPanelTest, ButtonsSitInTheirRowAndTheHoveredOneSwellsAndPushesItsNeighbours) {
    const struct {
        int code;
        float x;
    } row[] = {{5, 172}, {1, 257}, {7, 342}, {3, 427}, {4, 512}, {6, 597}, {8, 724}, {2, 818}};
    for (const auto& r : row) {
        EXPECT_EQ(panel->Button(r.code)->pos.x, r.x) << r.code;
        EXPECT_EQ(panel->Button(r.code)->pos.y, static_cast<float>(kY)) << r.code;
    }
    MoveTo(kX, kY);  // exactly on the hint button
    EXPECT_EQ(Poll(), 0);
    EXPECT_FLOAT_EQ(panel->hint->scale.y, 1.4f);
    EXPECT_EQ(panel->hint->pos.y, static_cast<float>(kY - 31));
    EXPECT_EQ(panel->border->pos.x, 427.0f - 14.0f);
    EXPECT_EQ(panel->sort->pos.x, 597.0f + 14.0f);
    EXPECT_FLOAT_EQ(panel->sort->scale.y, 0.7f);
    EXPECT_FLOAT_EQ(panel->exit->scale.y, 0.7f);

    MoveTo(10, 10);  // far away: everything back in its place at 0.7
    Poll();
    EXPECT_EQ(panel->hint->pos.y, static_cast<float>(kY));
    EXPECT_EQ(panel->border->pos.x, 427.0f);
    EXPECT_FLOAT_EQ(panel->hint->scale.y, 0.7f);
}

TEST_F(PlayPanelTest, EscapeIsTheExitToolUnlessThePanelIsInactive) {
    MoveTo(kX, kY);
    KeyDown(27);
    EXPECT_EQ(panel->Update(0, 0.0f), PLAY_PANEL::TOOL_EXIT);
    panel->Deactivate();
    EXPECT_EQ(panel->Update(0, 0.0f), 0);
    EndFrame();
    KeyUp(27);
}

TEST_F(PlayPanelTest, AClickReportsItsToolAndHoldingAnEnabledButtonReportsHeld) {
    const struct {
        int code;
        int x;
    } tools[] = {{1, 257}, {2, 818}, {3, 427}, {4, 512}, {5, 172}, {6, 597}, {7, 342}, {8, 724}};
    for (const auto& t : tools) {
        SCOPED_TRACE(t.code);
        MoveTo(t.x, kY - 20);
        LeftDown();
        EXPECT_EQ(Poll(), PLAY_PANEL::kHeld);
        EXPECT_EQ(Poll(), PLAY_PANEL::kHeld);
        LeftUp();
        EXPECT_EQ(Poll(), t.code);
    }
}

TEST_F(PlayPanelTest, ASwitchedOnToolStillReportsItsClickButNeverHeld) {
    panel->PushButton(PLAY_PANEL::TOOL_GHOST);
    EXPECT_FALSE(panel->ghost->enabled);
    MoveTo(257, kY - 20);
    LeftDown();
    EXPECT_EQ(Poll(), 0);
    LeftUp();
    EXPECT_EQ(Poll(), PLAY_PANEL::TOOL_GHOST);
    panel->DropButton(PLAY_PANEL::TOOL_GHOST);
    EXPECT_TRUE(panel->ghost->enabled);
    EXPECT_EQ(panel->ghost->GetState(), 0);
}

TEST_F(PlayPanelTest, TheSettingsToolIsNeverShownSwitchedOn) {
    for (int n : {0, 8, 9}) {
        panel->PushButton(n);
        panel->DropButton(n);
    }
    EXPECT_TRUE(panel->settings->enabled);
    panel->settings->Activate(false);
    panel->DropButton(8);
    EXPECT_FALSE(panel->settings->enabled);
    panel->DropButtons();
    EXPECT_TRUE(panel->settings->enabled);
}

// The pointer leaves the window while it rests on a tool: the tool is back
// at its place and size at once, and swells again when the pointer comes
// back. A button held down keeps the pointer in: a tool pressed and dragged
// past the edge stays swollen and held until the button is let go.
TEST_F(PlayPanelTest, NoToolSwellsForAPointerOutsideTheWindowUnlessAButtonIsHeld) {
    auto pointer = [this](platform::WindowEvent::Type type) {
        platform::WindowEvent e;
        e.type = type;
        engine.WindowEvent(e);
    };
    auto rests = [this] {
        EXPECT_FLOAT_EQ(panel->hint->scale.y, 0.7f);
        EXPECT_EQ(panel->hint->pos.y, static_cast<float>(kY));
        EXPECT_EQ(panel->border->pos.x, 427.0f);
        EXPECT_EQ(panel->sort->pos.x, 597.0f);
    };
    MoveTo(kX, kY - 20);  // on the hint button
    engine.window().SetPointer(kX, kY - 20, 0);  // the window (1024 x 768) says the same
    Poll();
    const float swollen = panel->hint->scale.y;
    ASSERT_GT(swollen, 0.8f);

    pointer(platform::WindowEvent::Type::MouseLeave);
    EXPECT_EQ(Poll(), 0);
    rests();
    EXPECT_EQ(Poll(), 0);
    rests();
    pointer(platform::WindowEvent::Type::MouseEnter);
    Poll();
    EXPECT_FLOAT_EQ(panel->hint->scale.y, swollen);

    LeftDown();
    EXPECT_EQ(Poll(), PLAY_PANEL::kHeld);
    pointer(platform::WindowEvent::Type::MouseLeave);
    EXPECT_EQ(Poll(), PLAY_PANEL::kHeld);
    EXPECT_FLOAT_EQ(panel->hint->scale.y, swollen);
    LeftUp();
    Poll();
    Poll();
    rests();
}

}  // namespace
}  // namespace controller_test
