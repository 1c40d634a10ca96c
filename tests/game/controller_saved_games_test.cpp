// The game controller: the saved games page, resuming a saved game, and the
// last player's name as a folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "controller_fixture.h"
#include "controller_test_helpers.h"
#include "engine/data_file_report.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game/faq_screen.h"
#include "game/frame.h"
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
    ASSERT_NO_FATAL_FAILURE(SaveAPuzzleAndOpenTheSavedGames());

    ctl->StartNow();
    ASSERT_EQ(ctl->mode, GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    EXPECT_EQ(ctl->board->state, 4);
    EXPECT_EQ(ctl->faq, nullptr);  // no help pop-up on resuming
    ctl->DropBoard();

    // The same file, once listed, changed to name a pack that is not
    // configured, no pack at all, or a picture that cannot be loaded is
    // refused and kept.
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
        std::ofstream(path) << original;
        ctl->ReloadSaves();
        ctl->ActivateButton(GAME::kSavedGamesPage);
        ASSERT_EQ(ctl->page, GAME::kSavedGamesPage);
        std::ofstream(path) << edited;
        testing::internal::CaptureStdout();
        ctl->StartNow();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Saved game refused"), std::string::npos);
        EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
        EXPECT_EQ(ctl->board, nullptr);
        EXPECT_TRUE(fs::exists(path));
    }
}

// A saved game that resuming would refuse is not offered on the page, and
// standard error says why; one that changed after the page was filled is
// refused on Play, told, and then no longer offered. Each is told once.
TEST_F(ControllerTest, SavedGamesThatCannotBeResumedAreNotOfferedAndPlayOnOneIsTold) {
    // As a new run: what the game tells of the test's pack is told while it
    // is set up, before what this test watches.
    VUZ::ForgetDataFileReportsForTests();
    Make();
    Step();
    StartPlay();
    Step();
    ctl->board->regCg = 1;
    ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
    ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
    ctl->DropBoard();
    const std::string one = PlayerDir() + "1.pzl", two = PlayerDir() + "2.pzl";
    auto edit = [](const std::string& path, const char* attribute, const char* value) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::ofstream(path) << std::regex_replace(text.str(), std::regex(std::string(attribute) + "=\"[^\"]*\""),
                                                  std::string(attribute) + "=\"" + value + "\"");
    };
    edit(two, "Min", "100000");

    std::string told;
    {
        testsupport::StderrCapture captured;
        ctl->ReloadSaves();
        ctl->ReloadSaves();
        told = captured.Take();
    }
    ASSERT_TRUE(ctl->savesExist);
    ASSERT_EQ(ctl->savePanel->saves.size(), 1u);
    EXPECT_EQ(ctl->savePanel->saves[0]->savePath, one);
    EXPECT_EQ(told.rfind("Warning: " + two + " cannot be resumed (its cells would be under 10 pixels (Min=\"100000\"", 0),
              0u)
        << told;
    EXPECT_EQ(Count(told, "\n"), 1) << told;
    EXPECT_EQ(Count(told, "): it is left out of the saved games.\n"), 1) << told;

    // The listed game loses its picture before Play.
    ctl->ActivateButton(GAME::kSavedGamesPage);
    ASSERT_EQ(ctl->page, GAME::kSavedGamesPage);
    edit(one, "ImgAdr", "missing.png");
    {
        testsupport::StderrCapture captured;
        ctl->StartNow();
        told = captured.Take();
    }
    EXPECT_EQ(ctl->mode, GAME::PUZZLE::MODE_MENU);
    EXPECT_EQ(ctl->board, nullptr);
    EXPECT_EQ(told, "Warning: " + one + " cannot be resumed (pack.zip lacks the picture \"missing.png\"): the game "
                    "stays in the menu.\n");
    // Nothing left to resume: the book is back on the first pack.
    EXPECT_FALSE(ctl->savesExist);
    EXPECT_EQ(ctl->page, 1);
    EXPECT_TRUE(fs::exists(one));
    EXPECT_TRUE(fs::exists(two));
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

}  // namespace
}  // namespace controller_test
