// The game controller: modes, the codes of screens and board, the first
// frame, starting, resuming, winning, leaving, Ctrl+Q and the magnifier rule.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <SDL/SDL_keysym.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "engine/data_file_report.h"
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
#include "platform/fake_window.h"
#include "platform/recording_gpu.h"
#include "platform/sdl_keys.h"
#include "players/lider_board.h"
#include "players/profile.h"
#include "players/puzzle_settings.h"
#include "support/child_process.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "support/temporary_files.h"
#include "widgets/button_act.h"
#include "widgets/button_check.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"
#include "widgets/slider.h"

namespace controller_test {
namespace {

namespace fs = std::filesystem;

constexpr int kEnter = 13, kEsc = 27, kCtrl = 17, kQ = 81;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A screen in the settings slot that reports queued codes and remembers the
// arguments of its updates.
class SCRIPTED_SLOT : public JSPRITE {
public:
    explicit SCRIPTED_SLOT(std::deque<int> c, std::vector<int>* seen) : codes(std::move(c)), seen(seen) {}
    int Update(int a, float) override {
        seen->push_back(a);
        if (codes.empty()) return 0;
        const int c = codes.front();
        codes.pop_front();
        return c;
    }
    int Render(int) override { return 0; }
    std::deque<int> codes;
    std::vector<int>* seen;
};

TEST_F(ControllerTest, FirstFrameAppliesTheRecordTwiceSavesItAndShowsPackPageOne) {
    Make();
    ASSERT_NE(ctl->settingsSlot, nullptr);  // the placeholder
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    fs::remove(PlayerDir() + "set.bin");

    testing::internal::CaptureStdout();
    Step();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Count(out, "PUZZLE::SetPrefences()"), 2);
    EXPECT_EQ(ctl->settingsSlot, nullptr);
    EXPECT_TRUE(fs::exists(PlayerDir() + "set.bin"));
    EXPECT_EQ(ctl->page, 1);
    EXPECT_EQ(ctl->W, 1024);
    EXPECT_EQ(ctl->H, 768);
    EXPECT_EQ(GAME::PUZZLE_PACK_COUNT, 1);
    // The click burst is fed only by clicks; the trail keeps at most 40.
    EXPECT_EQ(ctl->burst->sys.maxCount, 0);
    EXPECT_EQ(ctl->sparkle->sys.maxCount, 40);

    // Later closings of settings apply the record once.
    ctl->settingsSlot = new GAME::PUZZLE_FAKE();
    testing::internal::CaptureStdout();
    Step();
    EXPECT_EQ(Count(testing::internal::GetCapturedStdout(), "PUZZLE::SetPrefences()"), 1);
}

TEST_F(ControllerTest, SettingsCodesApplyAndSaveTheWholeRecord) {
    Make();
    Step();
    GAME::PUZZLE_PLAYER_PROFILE* r = ctl->profile->GetSettings();

    // OK: the record's video mode, volumes and cursor are applied and saved.
    std::vector<int> seen;
    r->screen = 1296000;
    r->Full = 0;
    r->Cursor = 0;
    ctl->settingsSlot = new SCRIPTED_SLOT({1}, &seen);
    Step();
    EXPECT_EQ(ctl->settingsSlot, nullptr);
    EXPECT_EQ(Game->GetScreenWidth(), 1440);
    EXPECT_EQ(Game->GetScreenHeight(), 900);
    EXPECT_EQ(ctl->W, 1440);
    EXPECT_EQ(ctl->screenCode, 1296000);
    {
        GAME::PROFILE reread(nullptr);
        EXPECT_EQ(reread.GetSettings()->Cursor, 0);
    }

    // -15: the record is applied, then the screen lays itself out once with 15,
    // and it stays open.
    seen.clear();
    r->screen = 786432;
    ctl->settingsSlot = new SCRIPTED_SLOT({-15}, &seen);
    Step();
    ASSERT_NE(ctl->settingsSlot, nullptr);
    EXPECT_EQ(seen, (std::vector<int>{0, 15}));
    EXPECT_EQ(Game->GetScreenWidth(), 1024);

    // Nothing else in the menu reacts while the slot is open: Esc opens no question.
    static_cast<SCRIPTED_SLOT*>(ctl->settingsSlot)->codes = {0};
    KeyDown(kEsc);
    Step();
    KeyUp(kEsc);
    EXPECT_EQ(ctl->quitQuest, nullptr);
}

TEST_F(ControllerTest, TheCursorBoxOfTheSettingsScreenPreviewsTheCursorAtOnce) {
    Mouse = new JMOUSEB("cursor.png");
    Make();
    Step();
    ctl->profile->GetSettings()->Cursor = 1;
    ctl->SetPrefences();
    EXPECT_EQ(Mouse->GetColor(), 0xFFFFFFFFul);
    ctl->SetMainOptions();
    auto* settings = dynamic_cast<GAME::PUZZLE_SETTINGS*>(ctl->settingsSlot);
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->GetCursorState());
    MoveTo(static_cast<int>(settings->cursorBox->pos.x), static_cast<int>(settings->cursorBox->pos.y));
    LeftDown();
    Step();
    LeftUp();
    Step();
    ASSERT_FALSE(settings->GetCursorState());
    EXPECT_EQ(Mouse->GetColor(), 0ul);                   // the game's cursor hidden at once
    EXPECT_EQ(ctl->profile->GetSettings()->Cursor, 1);  // the record only changes on OK
    delete Mouse;
    Mouse = nullptr;
}

TEST_F(ControllerTest, InGameOptionsNeverChangeTheVideoModeDuringPlay) {
    Make();
    Step();
    StartPlay();
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ctl->profile->GetSettings()->screen = 2073600;
    ctl->SetPrefences();
    EXPECT_EQ(Game->GetScreenWidth(), 1024);

    // Closing the in-game options applies the record in play: the board takes
    // the record's colour, the video mode stays.
    Step();  // the board cuts
    ASSERT_NE(ctl->board->backSprite, nullptr);
    ctl->LevelOptOnOff();
    ASSERT_NE(ctl->options, nullptr);
    ctl->profile->GetSettings()->Color = static_cast<int>(0xFF123456u);
    Tap(kEsc);
    EXPECT_EQ(ctl->options, nullptr);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    EXPECT_EQ(ctl->board->backSprite->GetColor(), 0xFF123456ul);
    EXPECT_EQ(Game->GetScreenWidth(), 1024);
}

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

TEST_F(ControllerTest, CtrlQSavesWhatIsOnTheBoardAndEndsTheLoop) {
    struct Case {
        const char* name;
        int mode;
        bool solved;
        int saved;
    };
    // A solved board has nothing to keep: Ctrl+Q quits without a saved game.
    for (const Case& c : {Case{"menu", 0, false, 0}, Case{"set-up", 1, false, 1}, Case{"play", 6, false, 1},
                          Case{"play, solved", 6, true, 0}}) {
        SCOPED_TRACE(c.name);
        MakeWithoutSavedGames(c.mode);
        ASSERT_EQ(ctl->mode, c.mode);
        if (c.solved) ctl->board->winWave = 3;
        Game->running = 1;
        PressCtrlQ();
        EXPECT_FALSE(Game->IsRunning());
        EXPECT_EQ(SavedGames(), c.saved);
    }
}

// Ctrl+Q when the saved game cannot be written: the game goes on and the
// reason goes to standard error, once for the press; a new press once the
// folder can be written again saves and quits.
TEST_F(ControllerTest, CtrlQKeepsTheGameRunningWhenItCannotBeSaved) {
    enum Obstacle { FILE_FOR_FOLDER, FOLDER_FOR_FILE, DISK_FULL };
    struct Case {
        const char* name;
        int mode;
        Obstacle obstacle;
    };
    for (const Case& c : {Case{"play, a file where the player folder was", 6, FILE_FOR_FOLDER},
                          Case{"set-up, a file where the player folder was", 1, FILE_FOR_FOLDER},
                          Case{"play, a folder in the way of its file", 6, FOLDER_FOR_FILE},
                          Case{"play, the disk fills up during the write", 6, DISK_FULL}}) {
        SCOPED_TRACE(c.name);
        MakeWithoutSavedGames(c.mode);
        ASSERT_EQ(ctl->mode, c.mode);
        ctl->board->regCg = 2;
        const std::string folder = PlayerDir();
        const fs::path player = fs::path(folder).parent_path();
        const fs::path resumed = folder + "7.pzl";
        if (c.obstacle == FILE_FOR_FOLDER) {
            fs::rename(player, player.string() + ".away");
            testsupport::WriteFile(player, "not a folder");
        }
        if (c.obstacle == FOLDER_FOR_FILE) {
            ctl->board->saveFile = resumed.string();
            fs::create_directories(resumed);
        }
        Game->running = 1;
        KeyDown(kCtrl);
        KeyDown(kQ);
        std::string err;
        {
            testsupport::StderrCapture captured;
            // A file-size limit stands in for a full disk, also for root: the
            // saved game is larger than this.
            struct rlimit oldLimit;
            ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
            void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
            if (c.obstacle == DISK_FULL) {
                struct rlimit small = oldLimit;
                small.rlim_cur = 400;
                ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            }
            Step();
            Step();  // the keys held on
            setrlimit(RLIMIT_FSIZE, &oldLimit);
            std::signal(SIGXFSZ, oldHandler);
            err = captured.Take();
        }
        EXPECT_TRUE(Game->IsRunning());
        EXPECT_EQ(ctl->mode, c.mode);
        ASSERT_NE(ctl->board, nullptr);
        EXPECT_EQ(ctl->board->regCg, 2);
        // One line naming the file and the system's reason, whose text
        // depends on the locale.
        const std::string head = "Error: the puzzle was not saved (cannot write " + folder;
        const std::string tail = "); the game goes on.\n";
        EXPECT_EQ(Count(err, head), 1) << err;
        EXPECT_EQ(Count(err, "\n"), 1) << err;
        ASSERT_TRUE(err.starts_with(head) && err.ends_with(tail)) << err;
        const std::string file = err.substr(head.size(), err.size() - head.size() - tail.size());
        EXPECT_TRUE(std::regex_match(file, std::regex("[0-9]+\\.pzl: .+"))) << err;
        KeyUp(kQ);
        KeyUp(kCtrl);
        Step();
        Step();  // the keys at rest

        if (c.obstacle == FILE_FOR_FOLDER) {
            fs::remove(player);
            fs::rename(player.string() + ".away", player);
        }
        if (c.obstacle == FOLDER_FOR_FILE) fs::remove(resumed);
        PressCtrlQ();
        EXPECT_FALSE(Game->IsRunning());
        EXPECT_EQ(SavedGames(), 1);
    }
}

// Ctrl+Q under a file-size limit of one byte (ulimit -f 1), in a child
// process that starts with the limit's signal at its default action as any
// new process does: the game keeps running, says why, and leaves no
// temporary file; it is not ended by the signal with the play lost. (The
// board is cut before the fork: a child starts no threads.)
TEST_F(ControllerTest, CtrlQPastTheFileSizeLimitKeepsTheGameRunning) {
    MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
    ctl->board->regCg = 2;
    const testsupport::ChildEnd end = testsupport::RunInChild(
        [&] {
            // The game object is made as at start-up (and kept to the end).
            static VUZ::ST_GAME* const startUp =
                new VUZ::ST_GAME(std::make_unique<platform::FakeWindow>(1920, 1080),
                                 std::make_unique<platform::RecordingGpu>());
            (void)startUp;
            Game->running = 1;
            PressCtrlQ();
            if (!Game->IsRunning() || ctl->mode != GAME::PUZZLE::MODE_PLAY) return 3;
            return SavedGames() == 0 ? 0 : 4;
        },
        {.fileSizeLimit = 1});
    ASSERT_EQ(end.signal, 0) << end;
    EXPECT_NE(end.exitCode, 3) << "the game stopped";
    EXPECT_NE(end.exitCode, 4) << "a saved game was written past the limit";
    EXPECT_EQ(end.exitCode, 0) << end;
    EXPECT_THAT(testsupport::TemporaryFilesLeft(testsupport::CurrentTestFolder()), testing::IsEmpty());
}

// After Ctrl+Q failed to save, the quit question still leaves play without
// saving, and Ctrl+Q in the menu quits.
TEST_F(ControllerTest, AfterAFailedCtrlQThePlayerCanStillLeaveWithoutSaving) {
    Make();
    Step();
    StartPlay();
    Step();
    ctl->board->regSc = 40;
    ctl->board->regCg = 2;
    ctl->board->saveFile = PlayerDir() + "7.pzl";
    fs::create_directories(ctl->board->saveFile);
    Game->running = 1;
    KeyDown(kCtrl);
    KeyDown(kQ);
    testsupport::StderrCapture quiet;
    Step();
    quiet.Take();
    KeyUp(kQ);
    KeyUp(kCtrl);
    Step();
    ASSERT_TRUE(Game->IsRunning());
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);

    Tap(kEsc);
    ASSERT_NE(ctl->quitQuest, nullptr);
    Tap(kEnter);
    ASSERT_NE(ctl->saveQuest, nullptr);
    Tap(kEsc);  // leave without saving
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
    EXPECT_TRUE(Game->IsRunning());
    PressCtrlQ();
    EXPECT_FALSE(Game->IsRunning());
    for (const auto& e : fs::directory_iterator(PlayerDir()))
        EXPECT_FALSE(e.path().extension() == ".pzl" && !e.is_directory()) << e.path();
}

// Ctrl, Alt and Q as the window system sends them, through the window's key
// translation, the window procedure and the input state to the controller's
// Ctrl+Q check, each event in a pass of its own: only Q pressed while Ctrl is
// held saves and quits. Key-downs with Alt held are dropped, and their
// releases must not read as releases of a pressed key; every key-up is
// delivered, so a Ctrl let go while Alt is held does not stay down.
TEST_F(ControllerTest, CtrlQFromTheWindowNeedsQPressedWhileCtrlIsHeld) {
    struct Key {
        bool down;
        int sym, scancode;
    };
    const Key ctrlDown{true, SDLK_LCTRL, 37}, ctrlUp{false, SDLK_LCTRL, 37};
    const Key altDown{true, SDLK_LALT, 64}, altUp{false, SDLK_LALT, 64};
    const Key qDown{true, SDLK_q, 24}, qUp{false, SDLK_q, 24};
    struct Case {
        const char* name;
        std::vector<Key> keys;
        bool quits;
    } cases[] = {
        {"Ctrl+Q", {ctrlDown, qDown, qUp, ctrlUp}, true},
        {"Ctrl+Alt+Q", {ctrlDown, altDown, qDown, qUp, altUp, ctrlUp}, false},
        {"Ctrl let go while Alt is held, then Q", {ctrlDown, altDown, ctrlUp, altUp, qDown, qUp}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
        ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
        Game->running = 1;
        bool alt = false;
        for (const Key& k : c.keys) {
            if (k.sym == SDLK_LALT) alt = k.down;
            platform::WindowEvent e;
            if (platform::KeyEventFromSdl(k.down, k.sym, k.scancode, alt, 0, e)) engine.WindowEvent(e);
            // The main loop ends after the pass that ended the game.
            if (Game->IsRunning())
                Step();
            else
                EndFrame();
        }
        EXPECT_EQ(Game->IsRunning(), !c.quits);
        EXPECT_EQ(SavedGames(), c.quits ? 1 : 0);
    }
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

TEST_F(ControllerTest, LoadingTheSavedGamesTracesOnlyWhenThereAreNone) {
    for (bool withSave : {false, true}) {
        SCOPED_TRACE(withSave);
        Make();
        Step();
        for (const auto& e : fs::directory_iterator(PlayerDir()))
            if (e.path().extension() == ".pzl") fs::remove(e.path());
        if (withSave) {
            StartPlay();
            Step();
            ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
            ctl->DropBoard();
        }
        testing::internal::CaptureStdout();
        ctl->LoadSaves();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ctl->savesExist, withSave);
        EXPECT_EQ(Count(out, "Saves loaded"), withSave ? 0 : 1);
    }
}

TEST_F(ControllerTest, TheChangeButtonIsOffOnTheSavedGamesPage) {
    Make();
    Step();
    ctl->ActivateButton(GAME::kSavedGamesPage);  // no saved games: refused
    EXPECT_EQ(ctl->page, 1);
    EXPECT_TRUE(ctl->bChange->enabled);

    StartPlay();
    Step();
    ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
    ctl->DropBoard();
    ctl->ReloadSaves();
    ASSERT_TRUE(ctl->savesExist);
    ctl->ActivateButton(GAME::kSavedGamesPage);
    EXPECT_EQ(ctl->page, GAME::kSavedGamesPage);
    EXPECT_FALSE(ctl->bChange->enabled);
    ctl->SetPzlOpt();
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);

    // The last saved game deleted: back to pack page 1 with the change button on.
    for (const auto& e : fs::directory_iterator(PlayerDir()))
        if (e.path().extension() == ".pzl") fs::remove(e.path());
    ctl->ReloadSaves();
    EXPECT_FALSE(ctl->savesExist);
    EXPECT_EQ(ctl->page, 1);
    EXPECT_TRUE(ctl->bChange->enabled);
}

TEST_F(ControllerTest, ResumingASavedGameAndRefusingAForeignPack) {
    Make();
    Step();
    StartPlay();
    Step();
    ctl->board->regCg = 1;
    ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
    ctl->DropBoard();
    ctl->ReloadSaves();
    ctl->ActivateButton(GAME::kSavedGamesPage);
    ASSERT_EQ(ctl->page, GAME::kSavedGamesPage);

    ctl->StartNow();
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    EXPECT_EQ(ctl->board->state, 4);
    EXPECT_EQ(ctl->faq, nullptr);  // no help pop-up on resuming
    ctl->DropBoard();

    // The same file naming a pack that is not configured, no pack at all, or
    // a picture that cannot be loaded is refused and kept.
    const std::string path = PlayerDir() + "1.pzl";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const std::string original = text.str();
    const struct {
        const char* attribute;
        const char* value;
    } edits[] = {{"ImgPkAdr", "../evil.zip"}, {"ImgPkAdr", ""}, {"ImgAdr", "missing.png"}};
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(e.attribute) + "=" + e.value);
        const std::string edited = std::regex_replace(original, std::regex(std::string(e.attribute) + "=\"[^\"]*\""),
                                                      std::string(e.attribute) + "=\"" + e.value + "\"");
        ASSERT_NE(edited, original);
        std::ofstream(path) << edited;
        testing::internal::CaptureStdout();
        ctl->StartNow();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Saved game refused"), std::string::npos);
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        EXPECT_EQ(ctl->board, nullptr);
        EXPECT_TRUE(fs::exists(path));
    }
}

TEST_F(ControllerTest, AnUnsafeLastPlayerNameIsNotUsedAsAFolder) {
    const std::string game = std::string(std::getenv("XDG_DATA_HOME")) + "/Test Company/Test Game/";
    fs::create_directories(game);
    std::ofstream(game + "LC.pzl") << "../outside";
    Make();
    EXPECT_NE(std::string(ctl->profile->GetPlayerName()), "../outside");
    EXPECT_EQ(std::string(PlayerDir()).find(".."), std::string::npos);
    EXPECT_FALSE(fs::exists(std::string(std::getenv("XDG_DATA_HOME")) + "/Test Company/outside"));
}

TEST_F(ControllerTest, MenuBoardButtonsOpenTheirBoardsUnlessDisabledOrSwitchedOff) {
    struct Case {
        const char* name;
        int x;
        bool trophiesEnabled;
        bool opens;
    };
    const bool saved = TROFEI_ENABLE;
    for (const Case& c : {Case{"leaders", 441, true, true}, Case{"trophies", 409, true, true},
                          Case{"trophies switched off", 409, false, false},
                          Case{"scores without a finished puzzle", 473, true, false}}) {
        SCOPED_TRACE(c.name);
        TROFEI_ENABLE = c.trophiesEnabled;
        Make();
        Step();
        ClickAt(c.x, 718);
        const bool opened = ctl->leaders || ctl->trophies || ctl->scores;
        EXPECT_EQ(opened, c.opens);
        if (!c.trophiesEnabled) {
            // Neither polled nor drawn.
            Game->SetPostRnd(&PostRndr);
            engine.ClearDraws();
            engine.StepFrame();
            const auto drawn = DrawnTextures();
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), ctl->bTrophies->GetTexture()), 0);
            EXPECT_GT(std::count(drawn.begin(), drawn.end(), ctl->bLeaders->GetTexture()), 0);
        }
    }
    TROFEI_ENABLE = saved;
}

TEST_F(ControllerTest, TheLeaderBoardListsTotalsBeyondTheIntRangeWhole) {
    const std::string game = std::string(std::getenv("XDG_DATA_HOME")) + "/Test Company/Test Game/";
    const std::pair<const char*, uint32_t> players[] = {{"Half", 0x80000000u}, {"Max", 0xFFFFFFFFu}, {"Low", 7u}};
    for (const auto& [name, total] : players) {
        fs::create_directories(game + name);
        GAME::PUZZLE_PLAYER_PROFILE record;
        record.TotalScore = total;
        ASSERT_EQ(VUZ::ifile.SaveData((game + name + "/set.bin").c_str(), &record, 76), 0);
    }
    Make();
    Step();
    ctl->OnOffLiders();
    ASSERT_NE(ctl->leaders, nullptr);
    const std::vector<GAME::LIDER_OPT>& rows = ctl->leaders->Entries();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "Max");
    EXPECT_EQ(rows[0].score, 4294967295LL);
    EXPECT_EQ(rows[1].name, "Half");
    EXPECT_EQ(rows[1].score, 2147483648LL);
    EXPECT_EQ(rows[2].name, "Low");
    EXPECT_EQ(rows[2].score, 7);
}

TEST_F(ControllerTest, WhileThePlayerDialogIsOpenTheMenuDoesNotReact) {
    Make();
    Step();
    ctl->profile->AddProfile();
    Tap(kEsc);
    EXPECT_EQ(ctl->quitQuest, nullptr);
    Tap(kEnter);
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
}

TEST_F(ControllerTest, TheTopPanelAndTheChoosePlayerPlateOpenThePlayerDialog) {
    // Top panel 600 x 80 at (512, 40); the plate 200 x 50 at (872, 90).
    const struct {
        const char* what;
        int x, y;
        bool opens;
    } cases[] = {
        {"top panel", 300, 40, true},
        {"plate only", 900, 105, true},
        {"panel and plate", 800, 75, true},
        {"table", 300, 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Make();
        Step();
        ClickAt(c.x, c.y);
        EXPECT_EQ(ctl->profile->GetManager() != nullptr, c.opens);
    }
}

TEST_F(ControllerTest, MenuButtonsAreLaidOutByTheirFactors) {
    Make();
    Step();
    const struct {
        BUTTONACT* b;
        int x;
    } row[] = {{ctl->bSettings, 582}, {ctl->bScores, 473}, {ctl->bPlay, 512}, {ctl->bChange, 550},
               {ctl->bExit, 614},     {ctl->bTrophies, 409}, {ctl->bLeaders, 441}};
    for (const auto& r : row) {
        EXPECT_EQ(r.b->pos.x, static_cast<float>(r.x));
        EXPECT_EQ(r.b->pos.y, 718.0f);
    }
    EXPECT_FALSE(ctl->bScores->enabled);  // no finished puzzle yet
}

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
