// The game controller: recording a win however the player leaves, and the
// loop's end with an unsolved board.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "controller_test_helpers.h"
#include "engine/engine_globals.h"
#include "engine/frame_timer.h"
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

// The board of a new game with every piece but the last joined in one group
// at its place (alpha 1, at rest), the last one loose one cell right of its
// place; the counters as after those joins. A saved game the puzzle stands
// for as resumed from is written. Returns the last piece.
GAME::PUZZLE_PIECES* LastPieceAside(GAME::PUZZLE_PIECES_SYSTEM& board, const std::string& resumedFrom) {
    std::ofstream(resumedFrom) << "<Save/>\n";
    board.saveFile = resumedFrom;
    GAME::PUZZLE_PIECES* first = board.grid.front();
    GAME::PUZZLE_PIECES* last = board.grid.back();
    const int group = ++board.cstr;
    const JST::iPOINT cell = first->cellSize;
    const float x0 = 512.0f - static_cast<float>(cell.x * board.cols) / 2.0f + static_cast<float>(cell.x) / 2.0f;
    const float y0 = 330.0f - static_cast<float>(cell.y * board.rows) / 2.0f + static_cast<float>(cell.y) / 2.0f;
    for (GAME::PUZZLE_PIECES* p : board.grid) {
        const float x = x0 + static_cast<float>(p->col * cell.x) + (p == last ? static_cast<float>(cell.x) : 0.0f);
        const float y = y0 + static_cast<float>(p->row * cell.y);
        p->sprite->pos = JST::fPOINT(x, y);
        p->dest = JST::iPOINT(static_cast<int>(x), static_cast<int>(y));
        p->velocity = JST::iPOINT(0, 0);
        p->alpha = 1.0f;
        p->lift = 0.0f;
        p->liftDir = 0;
        p->nstr = p == last ? 0 : group;
    }
    // The loose piece on top, the group behind it.
    board.drawOrder.erase(std::find(board.drawOrder.begin(), board.drawOrder.end(), last));
    board.drawOrder.insert(board.drawOrder.begin(), last);
    board.regF = 2;
    board.regBr = 2;  // the group's border pieces and the last one, a corner
    board.regCg = static_cast<int>(board.grid.size()) - 2;
    board.regSc = 200;
    return last;
}

// The press that a question ends can join the last piece: the puzzle is
// solved under the quit question, and its win's wave waits under it. Every
// way out of play or of the program from there, the wave's time included,
// records the win as the level-complete dialog does (the finished puzzle,
// the trophy counts, the saved game it was resumed from deleted), with no
// error line and no saved game written; where the game goes on, the dialog
// records it. Either way once, also when the board is then played on to its
// dialog.
TEST_F(ControllerTest, AWinCompletedUnderTheQuitQuestionIsRecordedOnceWhicheverWayThePlayerLeaves) {
    // OK and CANCEL answer the open question with Enter and Esc; CTRL_Q holds
    // Ctrl+Q for a pass; CLOSE is the window's close button (Alt+F4, SIGTERM
    // and SIGINT come as the same message), after which the program ends its
    // loop as it does; WAVE lets the board play a few passes of its wave.
    enum Act { OK, CANCEL, CTRL_Q, CLOSE, WAVE };
    struct Case {
        const char* name;
        std::vector<Act> acts;
        bool leaves;  // play or the program ends with the acts
    };
    const Case cases[] = {
        {"the quit question's OK, then No to saving", {OK, CANCEL}, true},
        {"Ctrl+Q under the quit question", {CTRL_Q}, true},
        {"the quit question's OK, then Ctrl+Q under the save question", {OK, CTRL_Q}, true},
        {"the quit question's OK, then OK to saving: nothing to save, play ends", {OK, OK}, true},
        {"the window closed under the quit question", {CLOSE}, true},
        {"the quit question's OK, then the window closed under the save question", {OK, CLOSE}, true},
        {"the quit question cancelled, then the window closed during the win's wave", {CANCEL, WAVE, CLOSE}, true},
        {"the quit question cancelled: play goes on", {CANCEL}, false},
    };
    const bool trophiesWere = TROFEI_ENABLE;
    TROFEI_ENABLE = true;
    WriteCatalogue(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        Step();
        StartPlay();
        for (int i = 0; i < 3; ++i) Step();
        ASSERT_NE(ctl->board, nullptr);
        const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
        const size_t finishedBefore = GAME::ReadFinishedPuzzles(progress).size();
        const int32_t puzzlesBefore = ctl->profile->GetSettings()->TotalPuzzles;
        const int savedBefore = SavedGames();
        const std::string resumed = PlayerDir() + "5.pzl";
        GAME::PUZZLE_PIECES* last = LastPieceAside(*ctl->board, resumed);
        const JST::fPOINT from = last->sprite->pos;
        const int cellW = last->cellSize.x;

        // Picked up and brought to its place; Esc opens the quit question
        // with the button still down, and the press it ends joins the piece.
        MoveTo(static_cast<int>(from.x), static_cast<int>(from.y));
        LeftDown();
        Step();
        ASSERT_NE(ctl->board->held, 0);
        MoveTo(static_cast<int>(from.x) - cellW, static_cast<int>(from.y));
        Step();
        Tap(kEsc);
        ASSERT_NE(ctl->quitQuest, nullptr);
        LeftUp();
        Step();
        ASSERT_TRUE(ctl->board->Solved());
        ASSERT_FALSE(ctl->board->winDialogOpened);
        ASSERT_EQ(GAME::ReadFinishedPuzzles(progress).size(), finishedBefore);
        const int score = ctl->board->regSc;

        Game->running = 1;
        testsupport::StderrCapture stderrCapture;
        for (Act a : c.acts) {
            switch (a) {
            case OK: Tap(kEnter); break;
            case CANCEL: Tap(kEsc); break;
            case CTRL_Q:
                PressCtrlQ();
                EndFrame();
                break;
            case CLOSE: {
                platform::WindowEvent close;
                close.type = platform::WindowEvent::Type::Close;
                engine.WindowEvent(close);
                EXPECT_FALSE(Game->IsRunning());
                ctl->OnLoopEnd();
                break;
            }
            case WAVE:
                for (int i = 0; i < 3; ++i) Step();
                ASSERT_NE(ctl->board, nullptr);
                ASSERT_GE(ctl->board->winWave, 0);  // still on its way
                EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), finishedBefore);
                break;
            }
        }
        const std::string err = stderrCapture.Take();
        EXPECT_EQ(Count(err, "Error"), 0) << err;
        const bool left = ctl->board == nullptr || !Game->IsRunning();
        EXPECT_EQ(left, c.leaves);
        if (c.leaves) {
            EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), finishedBefore + 1);
            EXPECT_EQ(ctl->profile->GetSettings()->TotalPuzzles, puzzlesBefore + 1);
            EXPECT_FALSE(fs::exists(resumed));
            EXPECT_EQ(SavedGames(), savedBefore);  // a solved board is not saved
        }

        // Whatever is still open goes, and a board still there plays on to
        // its level-complete dialog, which is closed.
        const float step = Game->GetTimer()->step;
        Game->GetTimer()->step = 0.1f;
        if (ctl->quitQuest) Tap(kEsc);
        if (ctl->saveQuest) Tap(kEsc);
        for (int i = 0; i < 1000 && ctl->board && !ctl->board->winDialogOpened; ++i) Step();
        if (ctl->board) {
            EXPECT_TRUE(ctl->board->winDialogOpened);
            Tap(kEnter);
        }
        EXPECT_EQ(ctl->board, nullptr);
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        const auto finished = GAME::ReadFinishedPuzzles(progress);
        EXPECT_EQ(finished.size(), finishedBefore + 1);
        if (!finished.empty()) {
            EXPECT_EQ(finished.back().score, score);
            EXPECT_EQ(finished.back().count, 12);
        }
        EXPECT_EQ(ctl->profile->GetSettings()->TotalPuzzles, puzzlesBefore + 1);
        EXPECT_FALSE(fs::exists(resumed));
        EXPECT_TRUE(ctl->bScores->enabled);
        Game->GetTimer()->step = step;
    }
    TROFEI_ENABLE = trophiesWere;
}

// The end of the loop keeps a game that is not won as it was: an unsolved
// game in play or a set-up preview is not saved there, and no win is
// recorded.
TEST_F(ControllerTest, TheLoopsEndSavesNoGameAndRecordsNoWinOfAnUnsolvedBoard) {
    for (int mode : {GAME::PUZZLE::MODE_PLAY, GAME::PUZZLE::MODE_SETUP}) {
        SCOPED_TRACE(mode);
        MakeWithoutSavedGames(mode);
        ASSERT_NE(ctl->board, nullptr);
        ctl->board->regSc = 40;
        ctl->board->regCg = 2;
        const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
        const size_t finishedBefore = GAME::ReadFinishedPuzzles(progress).size();
        ctl->OnLoopEnd();
        EXPECT_EQ(SavedGames(), 0);
        EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), finishedBefore);
        EXPECT_NE(ctl->board, nullptr);
    }
}

}  // namespace
}  // namespace controller_test
