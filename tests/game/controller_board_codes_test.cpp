// The game controller: the board's codes (win, return to the menu, tool
// ends), the play panel's tools and the magnifier rule.
#include <gtest/gtest.h>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "controller_test_helpers.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game/faq_screen.h"
#include "game/finished_puzzle_file.h"
#include "game/game_callbacks.h"
#include "game/game_globals.h"
#include "game/play_panel.h"
#include "game/puzzle_catalogue.h"
#include "game/puzzle_quests.h"
#include "game/puzzle_savepanel.h"
#include "game/puzzle_setup_screen.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "platform/sdl/sdl_keys.h"
#include "players/lider_board.h"
#include "players/profile.h"
#include "players/puzzle_settings.h"
#include "support/temp_folder.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

TEST_F(ControllerTest, BoardCodesDriveTheWinAndTheReturnToTheMenu) {
    Make();
    Step();
    StartPlay();
    SCRIPTED_BOARD* b = ScriptBoard();
    b->regSc = 321;
    b->regTa = 61.5f;
    b->codes = {GAME::PUZZLE_PIECES_SYSTEM::kSolved, GAME::PUZZLE_PIECES_SYSTEM::kWinDialogOpened,
                GAME::PUZZLE_PIECES_SYSTEM::kWinDialogOpened, GAME::PUZZLE_PIECES_SYSTEM::kLeave};
    const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
    Step();
    EXPECT_FALSE(ctl->playPanel->IsActive());  // solved: the panel is off
    ctl->playPanel->Activate();
    Step();
    EXPECT_FALSE(ctl->playPanel->IsActive());
    Step();  // a second 54 appends nothing
    const auto entries = GAME::ReadFinishedPuzzles(progress);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].score, 321);
    EXPECT_EQ(entries[0].count, 12);
    EXPECT_EQ(entries[0].face, "t2.png");
    Step();  // -8
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
    EXPECT_TRUE(ctl->bScores->enabled);  // the file exists now
}

TEST_F(ControllerTest, BoardToolEndCodesReleaseTheirButtons) {
    Make();
    Step();
    StartPlay();
    SCRIPTED_BOARD* b = ScriptBoard();
    for (int tool : {7, 5, 4}) ctl->playPanel->PushButton(tool);
    b->codes = {1007, 1005, 1004};
    Step();
    EXPECT_TRUE(ctl->playPanel->magnifier->enabled);
    EXPECT_FALSE(ctl->playPanel->fly->enabled);
    Step();
    EXPECT_TRUE(ctl->playPanel->fly->enabled);
    Step();
    EXPECT_TRUE(ctl->playPanel->hint->enabled);

    // 126 opens the pocket pop-up once while help is pending, and clears it.
    ctl->profile->GetSettings()->ShowHelp = 1;
    b->codes = {126};
    Step();
    ASSERT_NE(ctl->faq, nullptr);
    EXPECT_EQ(ctl->faq->kind, 2);
    EXPECT_EQ(ctl->profile->GetSettings()->ShowHelp, 0);
}

TEST_F(ControllerTest, AClickWhileTheMagnifierIsOnOnlySwitchesItOff) {
    Make();
    Step();
    StartPlay();
    Step();
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        ctl->board->SetMagnifer();
        ctl->playPanel->PushButton(7);
        ASSERT_TRUE(ctl->board->magnifier);
        // Pressed over the exit tool: the panel must not see it.
        MoveTo(818, 724);
        engine.MouseButton(button, true);
        Step();
        engine.MouseButton(button, false);
        Step();
        EXPECT_FALSE(ctl->board->magnifier);
        EXPECT_TRUE(ctl->playPanel->magnifier->enabled);
        EXPECT_EQ(ctl->quitQuest, nullptr);
    }
}

TEST_F(ControllerTest, PlayPanelToolsToggleTheBoardAndADisabledButtonTurnsItOff) {
    Make();
    Step();
    StartPlay();
    Step();
    ASSERT_EQ(ctl->playPanel->ghost->pos.x, 257.0f);
    ClickAt(257, 724);  // ghost image on
    EXPECT_TRUE(ctl->board->frame);
    EXPECT_FALSE(ctl->playPanel->ghost->enabled);
    ClickAt(257, 724);  // its disabled button still reports: off again
    EXPECT_FALSE(ctl->board->frame);
    EXPECT_TRUE(ctl->playPanel->ghost->enabled);

    ClickAt(427, 724);  // border only
    EXPECT_TRUE(ctl->board->borderOnly);
    EXPECT_FALSE(ctl->playPanel->border->enabled);
    GAME::OffButtonRenderBorder();  // the frame was completed
    EXPECT_TRUE(ctl->playPanel->border->enabled);
    ctl->playPanel->PushButton(3);
    ctl->board->ReleaseBorderButton();  // the board's own call reaches the panel
    EXPECT_TRUE(ctl->playPanel->border->enabled);

    ClickAt(724, 724);  // settings: the in-game options open
    EXPECT_NE(ctl->options, nullptr);
    Tap(kEsc);  // they close with the record re-applied
    EXPECT_EQ(ctl->options, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);

    Tap(kEsc);  // Esc on the panel: the quit question
    EXPECT_NE(ctl->quitQuest, nullptr);
}

}  // namespace
}  // namespace controller_test
