// The game controller: Ctrl+Q saves what is on the board and ends the loop,
// and keeps the game running when it cannot save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <SDL/SDL_keysym.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <regex>
#include <vector>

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

// The player's folder deleted while the game runs (with the game folder
// around it, or alone): the saved game that Ctrl+Q or the save question
// writes, and the win that Ctrl+Q records, make it again as a first start
// does, and the game is kept without a word, and so is the player's record:
// the next start has the scores the game held.
TEST_F(ControllerTest, APlayerFolderDeletedDuringPlayIsMadeAgainAtTheSave) {
    enum Way { CTRL_Q, SAVE_QUESTION };
    struct Case {
        const char* name;
        int mode;
        Way way;
        bool solved;
        bool gameFolderToo;
    };
    const Case cases[] = {
        {"Ctrl+Q in play", GAME::PUZZLE::MODE_PLAY, CTRL_Q, false, false},
        {"Ctrl+Q on the set-up screen", GAME::PUZZLE::MODE_SETUP, CTRL_Q, false, false},
        {"Ctrl+Q on a solved board", GAME::PUZZLE::MODE_PLAY, CTRL_Q, true, false},
        {"OK in the save question", GAME::PUZZLE::MODE_PLAY, SAVE_QUESTION, false, false},
        {"Ctrl+Q in play, the game folder gone too", GAME::PUZZLE::MODE_PLAY, CTRL_Q, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWithoutSavedGames(c.mode);
        ASSERT_EQ(ctl->mode, c.mode);
        ctl->board->regCg = 2;
        if (c.way == SAVE_QUESTION) {
            // The quit question's OK saves the settings before the save
            // question opens: the folder goes after that.
            ctl->board->regSc = 40;
            ctl->OnPuzzleExit();
            Tap(kEnter);
            ASSERT_NE(ctl->saveQuest, nullptr);
        }
        if (c.solved) ctl->board->regF = 1;
        ctl->profile->GetSettings()->TotalScore = 4321;
        const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
        const fs::path player = fs::path(PlayerDir()).parent_path();
        fs::remove_all(c.gameFolderToo ? player.parent_path() : player);
        Game->running = 1;
        testsupport::StderrCapture captured;
        if (c.way == CTRL_Q) PressCtrlQ();
        else Tap(kEnter);
        EXPECT_EQ(captured.Take(), "");
        EXPECT_TRUE(fs::is_directory(player));
        // Ctrl+Q ends the game; the save question's OK leaves play.
        EXPECT_EQ(Game->IsRunning(), c.way == SAVE_QUESTION);
        EXPECT_EQ(ctl->mode, c.way == SAVE_QUESTION ? GAME::PUZZLE::MODE_MENU : c.mode);
        EXPECT_EQ(SavedGames(), c.solved ? 0 : 1);
        EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), c.solved ? 1u : 0u);
        const uint32_t held = ctl->profile->GetSettings()->TotalScore;
        EXPECT_GE(held, 4321u);
        Make();
        EXPECT_EQ(ctl->profile->GetSettings()->TotalScore, held) << "the next start";
    }
}

// Ctrl+Q with every saved-game number taken (1 to 149 below the default
// max_save of 150): the game is kept in the last number, as ever, and
// standard error names the saved game it replaced.
TEST_F(ControllerTest, CtrlQWithEveryNumberTakenNamesTheSavedGameItReplaced) {
    MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
    ASSERT_EQ(C_MAX_SAVES, 150);
    for (int n = 1; n <= 149; ++n) std::ofstream(PlayerDir() + std::to_string(n) + ".pzl") << "old " << n;
    ctl->board->regSc = 4242;
    Game->running = 1;
    std::string told;
    {
        testsupport::StderrCapture captured;
        PressCtrlQ();
        told = captured.Take();
    }
    EXPECT_FALSE(Game->IsRunning());
    const std::string last = PlayerDir() + "149.pzl";
    EXPECT_EQ(told, "Warning: saved games 1 to 149 all exist (max_save 150): " + last + " was replaced by this game.\n");
    std::ifstream in(last);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("regSc=\"4242\""), std::string::npos);
    EXPECT_EQ(SavedGames(), 149);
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

}  // namespace
}  // namespace controller_test
