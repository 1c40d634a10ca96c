// The game object on the platform fakes: what start-up makes and what it
// refuses, and the ways it ends when it cannot go on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <atomic>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/frame_timer.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "engine/input_state.h"
#include "engine/sound.h"
#include "engine/safe_names.h"
#include "platform/clock.h"
#include "platform/fake_clock.h"
#include "platform/fake_window.h"
#include "platform/file_lock.h"
#include "platform/fs.h"
#include "platform/recording_gpu.h"
#include "support/stored_zip.h"
#include "support/child_process.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "support/temporary_files.h"
#include "support/wait_until.h"
#include "support/wav_maker.h"
#include "support/zip_pack_maker.h"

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
    EXPECT_EQ(g->resX, 1024);
    EXPECT_EQ(g->screenRes, 786432);
    EXPECT_EQ(g->desktop.x, 1920);
}

TEST_F(GameTest, SmallDesktopRefusesBeforeTouchingAnything) {
    VUZ::ST_GAME* g = Make(1280, 720);
    EXPECT_EQ(g->Init("Co", "Puzzles"), -2);
    EXPECT_FALSE(std::filesystem::exists(CurrentTestFolder() / "xdg" / "Co"));
    EXPECT_FALSE(window->IsOpen());
}

void LoaderOutOfMemory(void*) { throw std::bad_alloc(); }

// An allocation failure on the loader thread ends the game with a message,
// not silently.
TEST_F(GameTest, LoaderOutOfMemoryEndsWithAMessage) {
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
    EXPECT_EQ(std::string(g->gameName), std::string(58, 'a'));
    g->SetGameName("Short");
    EXPECT_STREQ(g->gameName, "Short");
}

}  // namespace
