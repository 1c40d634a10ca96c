// The game controller: the quit and save questions, the help pop-up, and a
// dialog that opens during a press.
#include <gtest/gtest.h>

#include <filesystem>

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
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

TEST_F(ControllerTest, QuitQuestionInPlayWithoutScoreReturnsToTheMenu) {
    Make();
    Step();
    StartPlay();
    ctl->OnPuzzleExit();
    testing::internal::CaptureStdout();
    Tap(kEnter);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Puzzle quit -1"), std::string::npos);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
    EXPECT_EQ(ctl->quitQuest, nullptr);
    EXPECT_EQ(ctl->saveQuest, nullptr);
    EXPECT_EQ(SavedGames(), 0);
}

TEST_F(ControllerTest, QuitQuestionInTheMenuEndsTheLoopAndCancelKeepsIt) {
    Make();
    Step();
    Game->running = 1;
    Tap(kEsc);
    ASSERT_NE(ctl->quitQuest, nullptr);
    Tap(kEsc);  // Cancel
    EXPECT_EQ(ctl->quitQuest, nullptr);
    EXPECT_TRUE(Game->IsRunning());
    Tap(kEsc);
    Tap(kEnter);  // OK
    EXPECT_EQ(ctl->quitQuest, nullptr);
    EXPECT_FALSE(Game->IsRunning());
}

TEST_F(ControllerTest, SaveQuestionWritesTheGameOnlyWithAConnection) {
    struct Case {
        int connections;
        int answer;  // key: Enter OK, Esc cancel
        int savedAfter;
        const char* trace;
    };
    for (const Case& c : {Case{3, kEnter, 1, "Puzzle quit +1"}, Case{0, kEnter, 0, "Puzzle quit +1"},
                          Case{3, kEsc, 0, "Puzzle quit -1"}}) {
        SCOPED_TRACE(c.connections);
        SCOPED_TRACE(c.answer);
        MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
        ctl->board->regSc = 40;
        ctl->board->regCg = c.connections;
        ctl->OnPuzzleExit();
        Tap(kEnter);
        ASSERT_NE(ctl->saveQuest, nullptr);
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
        testing::internal::CaptureStdout();
        Tap(c.answer);
        EXPECT_NE(testing::internal::GetCapturedStdout().find(c.trace), std::string::npos);
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        EXPECT_EQ(ctl->board, nullptr);
        EXPECT_EQ(SavedGames(), c.savedAfter);
        EXPECT_EQ(ctl->savesExist, c.savedAfter > 0);
    }
}

// OK in the save question when the game cannot be written: the question
// closes, the game goes on with its board, and the reason goes to standard
// error, as for Ctrl+Q.
TEST_F(ControllerTest, AFailedSaveKeepsTheGameInPlayAndSaysWhyOnStandardError) {
    Make();
    Step();
    StartPlay();
    Step();
    ctl->board->regSc = 40;
    ctl->board->regCg = 2;
    ctl->board->saveFile = (fs::current_path() / "missing" / "folder" / "1.pzl").string();
    ctl->OnPuzzleExit();
    Tap(kEnter);
    ASSERT_NE(ctl->saveQuest, nullptr);
    testsupport::StderrCapture stderrCapture;
    Tap(kEnter);
    const std::string err = stderrCapture.Take();
    EXPECT_EQ(ctl->saveQuest, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    EXPECT_EQ(ctl->board->regCg, 2);
    EXPECT_FALSE(ctl->board->saveFailure.empty());
    EXPECT_EQ(err, "Error: the puzzle was not saved (" + ctl->board->saveFailure + "); the game goes on.\n");
}

TEST_F(ControllerTest, AVisibleHelpPopUpHoldsPlayAndItsCloseIsReported) {
    Make();
    Step();
    StartPlay();
    SCRIPTED_BOARD* b = ScriptBoard();
    ctl->profile->GetSettings()->ShowHelp = 1;
    ctl->OnOffFAQ(2);  // the pocket pop-up shows at once
    ASSERT_NE(ctl->faq, nullptr);
    Step();
    ASSERT_TRUE(ctl->faq->shown);
    const int before = b->frames;
    Step();
    EXPECT_EQ(b->frames, before);  // the board sees nothing
    Tap(kEnter);
    EXPECT_EQ(ctl->faq, nullptr);
    EXPECT_TRUE(b->faqClosed);
}

TEST_F(ControllerTest, AHelpPopUpNotYetShownGivesWayToTheQuestionsAndGoesWithItsGame) {
    Make();
    Step();
    ctl->profile->GetSettings()->ShowHelp = 1;
    Tap(kEnter);  // a new game: its help pop-up waits for its delay
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->faq, nullptr);
    ASSERT_FALSE(ctl->faq->shown);

    // The quit question gets the Enter: play is left, and the pop-up with it.
    ctl->OnPuzzleExit();
    Tap(kEnter);
    EXPECT_EQ(ctl->quitQuest, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->faq, nullptr);

    // In the menu Enter starts the next game.
    Tap(kEnter);
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->faq, nullptr);

    // With the save question open (a score to keep), Esc answers it.
    ctl->board->regSc = 5;
    ctl->OnPuzzleExit();
    Tap(kEnter);
    ASSERT_NE(ctl->saveQuest, nullptr);
    ASSERT_NE(ctl->faq, nullptr);
    Tap(kEsc);
    EXPECT_EQ(ctl->saveQuest, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->faq, nullptr);

    // Leaving by the board's own report takes the pop-up too; a later game of
    // a player whose help is no longer pending shows none.
    Tap(kEnter);
    ASSERT_NE(ctl->faq, nullptr);
    ScriptBoard()->codes = {-8};
    Step();
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->faq, nullptr);
    ctl->profile->GetSettings()->ShowHelp = 0;
    Tap(kEnter);
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    EXPECT_EQ(ctl->faq, nullptr);

    // Without a question open, Enter still closes a pop-up not yet shown.
    ctl->profile->GetSettings()->ShowHelp = 1;
    ctl->OnOffFAQ(1);
    ASSERT_FALSE(ctl->faq->shown);
    Tap(kEnter);
    EXPECT_EQ(ctl->faq, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
}

// A question or dialog that opens in the middle of a drag or a rubber band
// ends the board's press as a release would. Then the release, which only the
// dialog sees, and a right click far away once it is gone change nothing on
// the board: no piece stays lifted, none turns about the far-away pointer.
TEST_F(ControllerTest, ADialogOpenedDuringAPressEndsItAsAReleaseWould) {
    // Esc opens the quit question and Esc cancels it; the in-game options
    // open and close as their panel tool does.
    auto openOrClose = [this](bool question) {
        if (question)
            Tap(kEsc);
        else
            ctl->LevelOptOnOff();
    };
    WriteCatalogue(2, true);
    for (bool question : {true, false}) {
        for (bool onPiece : {true, false}) {
            SCOPED_TRACE(question ? "Esc, the quit question" : "the in-game options");
            SCOPED_TRACE(onPiece ? "a piece" : "a rubber band");
            Make();
            Step();
            StartPlay();
            for (int i = 0; i < 3; ++i) Step();
            GAME::PUZZLE_PIECES_SYSTEM* board = ctl->board;
            ASSERT_NE(board, nullptr);
            // A piece to drag, or a free place in the play area for the band.
            GAME::PUZZLE_PIECES* piece = board->At(0);
            ASSERT_NE(piece, nullptr);
            int x = static_cast<int>(piece->sprite->pos.x), y = static_cast<int>(piece->sprite->pos.y);
            if (!onPiece) {
                bool found = false;
                for (y = 100; y < 600 && !found; y += 10)
                    for (x = 100; x < 900 && !found; x += 10) found = board->WhoIn(x, y) == 0;
                ASSERT_TRUE(found);
            }
            const int trt = piece->trt;
            MoveTo(x, y);
            LeftDown();
            Step();
            ASSERT_EQ(board->held != 0, onPiece);
            ASSERT_EQ(board->selecting, !onPiece);
            MoveTo(x + 20, y + 10);
            Step();
            const float px = piece->sprite->pos.x, py = piece->sprite->pos.y;

            openOrClose(question);
            ASSERT_TRUE(ctl->quitQuest || ctl->options);
            LeftUp();
            Step();
            openOrClose(question);
            ASSERT_EQ(ctl->quitQuest, nullptr);
            ASSERT_EQ(ctl->options, nullptr);
            EXPECT_EQ(board->held, 0);
            EXPECT_FALSE(board->selecting);
            if (onPiece) {
                EXPECT_EQ(piece->liftDir, -1);
            }

            MoveTo(1000, 20);
            RightDown();
            Step();
            RightUp();
            Step();
            EXPECT_EQ(piece->trt, trt);
            EXPECT_EQ(piece->turnProgress, 0.0f);
            EXPECT_FLOAT_EQ(piece->sprite->pos.x, px);
            EXPECT_FLOAT_EQ(piece->sprite->pos.y, py);
        }
    }
}

}  // namespace
}  // namespace controller_test
