// The game controller: starting a puzzle from the packs page or the set-up
// screen, and what starts nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "controller_test_helpers.h"
#include "engine/data_file_report.h"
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
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

TEST_F(ControllerTest, PlayButtonStartsTheSelectedPuzzleWithItsGrid) {
    Make();
    Step();
    ctl->profile->GetSettings()->ShowHelp = 1;
    ClickAt(512, 718);  // the play button
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    ASSERT_NE(ctl->playPanel, nullptr);
    // A new group selects its second thumbnail: p2, 400 x 300 with 12 pieces.
    EXPECT_EQ(ctl->pictureName, "p2.png");
    EXPECT_EQ(ctl->board->cols, 4);
    EXPECT_EQ(ctl->board->rows, 3);
    EXPECT_EQ(ctl->board->state, 3);
    EXPECT_EQ(ctl->board->smallPicName, "t2.png");
    ASSERT_NE(ctl->faq, nullptr);  // pending help: the no-turning pop-up
    EXPECT_EQ(ctl->faq->kind, 1);
}

TEST_F(ControllerTest, APackOfOnePuzzleStartsAndSetsUpThatPuzzle) {
    WriteCatalogue(1);
    Make();
    Step();
    ctl->SetPzlOpt();
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_SETUP);
    EXPECT_EQ(ctl->pictureName, "p1.png");
    Tap(kEsc);
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    Tap(kEnter);
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    EXPECT_EQ(ctl->pictureName, "p1.png");
}

TEST_F(ControllerTest, NoCatalogueMeansNothingStarts) {
    std::filesystem::remove("pzls.xml");
    Make();
    Step();
    ctl->StartNow();
    ctl->SetPzlOpt();
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
}

// A picture that cannot be read would start a board of blank pieces (whose
// saved game the game then refuses to resume): the start and the set-up are
// refused, the game stays in the menu, and standard error says why.
TEST_F(ControllerTest, APictureThatCannotBeReadStartsNoPuzzle) {
    struct Case {
        const char* what;
        std::function<void(std::map<std::string, std::string>&)> damage;  // the pack's entries
        std::string told;
    };
    const std::vector<Case> cases = {
        {"missing from its pack", [](auto& entries) { entries.erase("p2.png"); },
         "Warning: pack.zip lacks the picture \"p2.png\": the puzzle is refused and the game stays in the "
         "menu.\n"},
        {"no image", [](auto& entries) { entries["p2.png"] = "no image"; },
         "Warning: pack.zip cannot give the picture \"p2.png\" (it is no image the game can read): the puzzle "
         "is refused and the game stays in the menu.\n"},
    };
    Make();
    Step();
    const std::map<std::string, std::string> intact = pack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pack = intact;
        c.damage(pack);
        WritePack();
        VUZ::ForgetDataFileReportsForTests();
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        ctl->StartNow();
        const std::string err = stderrCapture.Take();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, c.told);
        EXPECT_NE(out.find("Puzzle refused (pack.zip "), std::string::npos) << out;
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        EXPECT_EQ(ctl->board, nullptr);

        testing::internal::CaptureStdout();
        ctl->SetPzlOpt();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Puzzle refused (pack.zip "), std::string::npos);
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        EXPECT_EQ(ctl->board, nullptr);
        EXPECT_EQ(SavedGames(), 0);
    }
    // The picture back: it starts.
    pack = intact;
    WritePack();
    ctl->StartNow();
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
}

TEST_F(ControllerTest, SetUpScreenPreviewsStartsAndCancels) {
    Make();
    Step();
    ClickAt(550, 718);  // the change button
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_SETUP);
    ASSERT_NE(ctl->setup, nullptr);
    ASSERT_NE(ctl->board, nullptr);
    EXPECT_EQ(ctl->board->state, 2);
    EXPECT_EQ(ctl->board->Min, 3);

    // A changed option recuts the preview.
    ctl->setup->count->SetValue(50);  // 3 + 12 * 0.5 = 9
    ctl->board->SetOptions(ctl->setup->GetCount(), 0.0f, false, 0);
    EXPECT_EQ(ctl->board->Min, 9);

    Tap(kEsc);  // cancel
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
    EXPECT_EQ(ctl->setup, nullptr);

    ctl->SetPzlOpt();
    Tap(kEnter);  // OK: the same board is cut and played
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    EXPECT_NE(ctl->playPanel, nullptr);
    EXPECT_NE(ctl->setup, nullptr);  // kept after OK
}

TEST_F(ControllerTest, TheSetUpStripRecutsThePreviewAtEveryStepOfItsCount) {
    Make();
    Step();
    ctl->SetPzlOpt();
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_SETUP);
    ASSERT_EQ(ctl->board->Min, 3);
    const auto plus = ctl->setup->count->plus->pos;
    for (int expected : {4, 5}) {
        ClickAt(static_cast<int>(plus.x), static_cast<int>(plus.y));
        EXPECT_EQ(ctl->setup->GetCount(), expected);
        EXPECT_EQ(ctl->board->Min, expected);  // the controller applied it
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_SETUP);
    }
}

}  // namespace
}  // namespace controller_test
