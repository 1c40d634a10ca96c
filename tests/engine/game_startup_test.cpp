// The game object on the platform fakes: what start-up makes and what it
// refuses, and the ways it ends when it cannot go on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "engine/input_state.h"
#include "platform/clock.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "support/temp_folder.h"

namespace {

using game_test::GameTest;
using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

TEST_F(GameTest, GlobalsPointAtTheGameObject) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    EXPECT_EQ(Game, g);
    EXPECT_EQ(VUZ::JGAMENAME, g);
    EXPECT_EQ(vuz, g->GetGfx());
    EXPECT_EQ(INPUTNAME, g->GetInput());
    EXPECT_EQ(VUZ::GetGame(), g);
    // Before Init, the game reports a 1024-wide design resolution.
    EXPECT_EQ(g->resX, 1024);
    // 786432 is 1024 * 768.
    EXPECT_EQ(g->screenRes, 786432);
    // The desktop size comes from the fake window given to Make.
    EXPECT_EQ(g->desktop.x, 1920);
}

TEST_F(GameTest, SmallDesktopRefusesBeforeTouchingAnything) {
    VUZ::ST_GAME* g = Make(1280, 720);
    // -2 means the 1280 x 720 desktop was refused. No data folder was made and no window was
    // opened.
    EXPECT_EQ(g->Init("Co", "Puzzles"), -2);
    EXPECT_FALSE(std::filesystem::exists(CurrentTestFolder() / "xdg" / "Co"));
    EXPECT_FALSE(window->IsOpen());
}

// Runs as the game's loader and fails at once with an allocation error.
void LoaderOutOfMemory(void*) { throw std::bad_alloc(); }

// An allocation failure on the loader thread ends the game with a message,
// not silently.
TEST_F(GameTest, LoaderOutOfMemoryEndsWithAMessage) {
    // EXPECT_EXIT runs the block in a child process. The long sleep means only the loader's
    // failure can end it in time, with status 1, while exit(3) would fail the test.
    EXPECT_EXIT(
        {
            VUZ::ST_GAME* g = Make(1920, 1080);
            g->SetIni(LoaderOutOfMemory);
            g->Init("Co", "Puzzles");
            platform::SleepMs(60000);
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "out of memory");
}

TEST_F(GameTest, NoHomeFolderEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            unsetenv("XDG_DATA_HOME");
            unsetenv("HOME");
            VUZ::ST_GAME* g = Make(1920, 1080);
            g->Init("Co", "Puzzles");
        },
        ::testing::ExitedWithCode(1), "per-user folder");
}

TEST_F(GameTest, NoDeviceEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            VUZ::ST_GAME* g = Make(1920, 1080);
            gpu->failInit = true;
            g->Init("Co", "Puzzles");
        },
        ::testing::ExitedWithCode(1), "Error: Error Init Render");
}

TEST_F(GameTest, NoWindowEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            VUZ::ST_GAME* g = Make(1920, 1080);
            window->FailNextSetMode();
            g->Init("Co", "Puzzles");
        },
        ::testing::ExitedWithCode(1), "window cannot be made");
}

TEST_F(GameTest, GameNameKeepsWholeCharacters) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    std::string longName(58, 'a');
    longName += "\xD0\x96\xD0\x96";  // two 2-byte characters: 62 bytes
    g->SetGameName(longName.c_str());
    // 62 bytes are too long, and the cut drops both two-byte characters whole rather than keeping
    // half of one.
    EXPECT_EQ(std::string(g->gameName), std::string(58, 'a'));
    g->SetGameName("Short");
    EXPECT_STREQ(g->gameName, "Short");
}

}  // namespace
