// The game object on the platform fakes: "game.xml" read, clamped, written
// and replaced by the default.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "platform/fakes/fake_window.h"
#include "platform/fs.h"
#include "platform/fakes/recording_gpu.h"
#include "support/child_process.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "support/temporary_files.h"

namespace {

using game_test::GameTest;
using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

TEST_F(GameTest, FirstRunWritesGameXmlAndStartsInOrder) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    testing::internal::CaptureStdout();
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(ReadFile(GameFolder() + "game.xml"), Xml(1920, 1080, true, true));
    const std::string steps[] = {
        "Execution dir is " + std::filesystem::current_path().string() + "\n",
        "support resolutions\n",
        "Config created\n",
        " LOAD GAME CONF: " + GameFolder() + "game.xml\n",
        "===========================\nWindowInit\n",
        "Window created\n===========================\n",
        "Grafix ok\n",
        "System reset 1920 1080\n",
        "ChangeVideoMode...\n",
        "change video mode ok\n",
        "change middle screen OK\n",
        "System reset complete\n",
        "Config loaded\n"};
    size_t at = 0;
    for (const std::string& s : steps) {
        const size_t found = out.find(s, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << s << "\n" << out;
        at = found + s.size();
    }
    // Full screen at the desktop's size: the design size is the desktop.
    EXPECT_TRUE(g->FullScreen);
    EXPECT_EQ(g->resX, 1920);
    EXPECT_EQ(g->screenRes, 1920 * 1080);
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(window->ClientWidth(), 1920);
    EXPECT_EQ(g->GetScreenWidth(), 1920);
    EXPECT_EQ(g->centre.x, 960);
    EXPECT_EQ(g->pCentre, &g->centre);
    EXPECT_EQ(window->title, "Jigsaw");
    EXPECT_EQ(window->className, "ZEZIZID");
}

TEST_F(GameTest, FirstRunWithout1024ModeUses1024x768) {
    VUZ::ST_GAME* g = Make(1920, 1080, false);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    EXPECT_EQ(ReadFile(GameFolder() + "game.xml"), Xml(1024, 768, false, true));
    // Full screen still uses the desktop's size as the design size.
    EXPECT_EQ(g->GetScreenWidth(), 1920);
}

struct ConfigCase {
    const char* name;
    std::string file;  // "" : no file in an existing game folder
    int desktopW, desktopH;
    int resX, resY;
    bool full;
    bool rewritten;  // the default file was written
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class GameConfigTest : public GameTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(GameConfigTest, ReadsClampsOrWritesTheDefault) {
    const ConfigCase& c = GetParam();
    std::filesystem::create_directories(GameFolder());
    if (!c.file.empty()) WriteFile(GameFolder() + "game.xml", c.file);
    VUZ::ST_GAME* g = Make(c.desktopW, c.desktopH);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    EXPECT_EQ(g->resX, c.resX);
    EXPECT_EQ(g->resY, c.resY);
    EXPECT_EQ(g->FullScreen, c.full);
    EXPECT_EQ(g->screenRes, c.resX * c.resY);
    if (c.rewritten) {
        EXPECT_EQ(ReadFile(GameFolder() + "game.xml"), Xml(c.desktopW, c.desktopH, true, true));
    }
    if (!c.full) {
        EXPECT_EQ(g->GetScreenWidth(), c.resX);
        EXPECT_EQ(window->ClientWidth(), c.resX);
        EXPECT_FALSE(window->IsFullScreen());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, GameConfigTest,
    ::testing::Values(
        ConfigCase{"plain", "<Config><Main resX=\"1280\" resY=\"1024\" FullScreen=\"no\"/></Config>",
                   1920, 1080, 1280, 1024, false, false},
        // Only the width is too large, yet both values become the desktop's.
        ConfigCase{"clamped", "<a><Main resX=\"1680\" resY=\"800\" FullScreen=\"0\"/></a>", 1600,
                   900, 1600, 900, false, false},
        ConfigCase{"fullscreen", "<a><b resX=\"1024\" resY=\"768\" FullScreen=\"Yes\"/></a>", 1920,
                   1080, 1024, 768, true, false},
        ConfigCase{"missing", "", 1920, 1080, 1920, 1080, true, true},
        ConfigCase{"broken", "<Config><Main resX=", 1920, 1080, 1920, 1080, true, true},
        ConfigCase{"zero", "<a><Main resX=\"0\" resY=\"0\"/></a>", 1920, 1080, 1920, 1080, true,
                   true},
        ConfigCase{"small", "<a><Main resX=\"800\" resY=\"600\"/></a>", 1920, 1080, 1920, 1080,
                   true, true}),
    [](const ::testing::TestParamInfo<ConfigCase>& i) { return std::string(i.param.name); });

TEST_F(GameTest, CreateConfigWritesTheGivenMode) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    g->CreateConfig(1440, 900, false, false);
    EXPECT_EQ(ReadFile(GameFolder() + "game.xml"), Xml(1440, 900, true, false));
    EXPECT_EQ(g->screenRes, 1296000);
    EXPECT_FALSE(g->FullScreen);
}

TEST_F(GameTest, FailedGameXmlWriteIsNotReportedAsCreated) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::remove(GameFolder() + "game.xml");
    std::filesystem::create_directories(GameFolder() + "game.xml/x");
    testing::internal::CaptureStdout();
    testsupport::StderrCapture stderrCapture;
    g->CreateConfig(1280, 1024, false, false);
    g->CreateConfig(1440, 900, false, false);
    const std::string err = stderrCapture.Take();
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("Config created"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(GameFolder() + "game.xml"));
    // The player is told once what is lost, not at every try.
    EXPECT_EQ(err, "Error: the display mode will not be kept (cannot write " + GameFolder() +
                       "game.xml: " + std::strerror(EISDIR) + "); the game goes on.\n");
}

// Under a file-size limit of nothing (ulimit -f 0) the first start's
// "game.xml" cannot be written: the write fails as any other does, the game
// starts on its default and leaves no temporary file; the process is not
// ended by the limit's signal. Run in a child process, which starts with the
// signal's default action as a new process does.
TEST_F(GameTest, FirstStartUnderAFileSizeLimitOfNothingGoesOn) {
    const testsupport::ChildEnd end = testsupport::RunInChild(
        [&] {
            VUZ::ST_GAME* g = Make(1920, 1080);
            const bool started = g->Init("Co", "Puzzles") == 0 && g->resX == 1920 && g->FullScreen;
            return started ? 0 : 1;
        },
        {.fileSizeLimit = 0});
    ASSERT_EQ(end.signal, 0) << end;
    EXPECT_EQ(end.exitCode, 0) << end;
    EXPECT_TRUE(std::filesystem::is_directory(GameFolder()));
    EXPECT_FALSE(std::filesystem::exists(GameFolder() + "game.xml"));
    EXPECT_THAT(testsupport::TemporaryFilesLeft(CurrentTestFolder()), testing::IsEmpty());
}

// "game.xml" is one short line: a larger file is no file the game wrote and
// counts as unreadable.
TEST_F(GameTest, OversizedGameXmlIsReplacedByTheDefault) {
    std::string big = Xml(1280, 1024, true, false);
    big.append(platform::kMaxXmlFileBytes, ' ');
    WriteFile(GameFolder() + "game.xml", big);
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    EXPECT_EQ(g->resX, 1920);
    EXPECT_TRUE(g->FullScreen);
    EXPECT_EQ(ReadFile(GameFolder() + "game.xml"), Xml(1920, 1080, true, true));
}

}  // namespace
