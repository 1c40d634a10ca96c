// The game object on the platform fakes: start-up and "game.xml", the main
// loop's passes, focus, the window procedure and the exit rules.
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

using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

class GameTest : public ::testing::Test {
protected:
    void TearDown() override { VUZ::DestroyGameForTests(); }

    VUZ::ST_GAME* Make(int desktopW, int desktopH, bool with1024 = true) {
        auto w = std::make_unique<platform::FakeWindow>(desktopW, desktopH);
        if (!with1024) w->SetModes({{800, 600, 60, 32}, {desktopW, desktopH, 60, 32}});
        auto g = std::make_unique<platform::RecordingGpu>();
        window = w.get();
        gpu = g.get();
        VUZ::SetPlatform(std::move(w), std::move(g));
        VUZ::ST_GAME* game = VUZ::GetGame();
        game->SetGameName("Jigsaw");
        return game;
    }
    std::string GameFolder() const {
        return (CurrentTestFolder() / "xdg" / "Co" / "Puzzles").string() + "/";
    }
    static std::string Xml(int w, int h, bool s, bool f) {
        return std::string("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Config>\n<Main resX=\"") +
               std::to_string(w) + "\" resY=\"" + std::to_string(h) + "\" support1024=\"" +
               (s ? "true" : "false") + "\" FullScreen=\"" + (f ? "true" : "false") +
               "\" Log=\"false\" />\n</Config>\n";
    }

    platform::FakeWindow* window = nullptr;
    platform::RecordingGpu* gpu = nullptr;
};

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

TEST_F(GameTest, MissingPerUserDataFolderIsMadeOnFirstRun) {
    // A fresh account has no data folder yet, not even its parent.
    const auto data = CurrentTestFolder() / "home" / ".local" / "share";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    VUZ::ST_GAME* g = Make(1920, 1080);
    testing::internal::CaptureStdout();
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFile(data / "Co" / "Puzzles" / "game.xml"), Xml(1920, 1080, true, true));
    // Written once, on the first run's default; not again by the reading step.
    EXPECT_EQ(out.find("Config created\n"), out.rfind("Config created\n"));
    g->CreateConfig(1280, 1024, false, false);
    EXPECT_EQ(ReadFile(data / "Co" / "Puzzles" / "game.xml"), Xml(1280, 1024, true, false));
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

TEST_F(GameTest, UnwritablePerUserFolderWarnsOnceAndStartsOnTheDefault) {
    // A plain file where the data folder should be: nothing can be made in it.
    const auto blocker = CurrentTestFolder() / "blocker";
    WriteFile(blocker, "x");
    setenv("XDG_DATA_HOME", (blocker / "share").c_str(), 1);
    VUZ::ST_GAME* g = Make(1920, 1080);
    testing::internal::CaptureStdout();
    testsupport::StderrCapture captured;
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const std::string err = captured.Take();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(err.find("cannot be made or written"), std::string::npos) << err;
    EXPECT_NE(err.find((blocker / "share" / "Co" / "Puzzles").string()), std::string::npos);
    // The default is tried once, not again by the reading step.
    EXPECT_EQ(out.find("support resolutions\n"), out.rfind("support resolutions\n"));
    EXPECT_EQ(out.find("Config created"), std::string::npos);
    EXPECT_EQ(g->resX, 1920);
    EXPECT_EQ(g->resY, 1080);
    EXPECT_TRUE(g->FullScreen);
}

// A company or game folder that is a link (the user keeps the data on
// another disk) is used as the folder it leads to: no warning, and "game.xml"
// is read and written there.
TEST_F(GameTest, LinkedPerUserFolderIsUsed) {
    const std::filesystem::path outside = CurrentTestFolder() / "outside";
    for (const char* linked : {"company", "game"}) {
        SCOPED_TRACE(linked);
        std::filesystem::remove_all(CurrentTestFolder() / "xdg" / "Co");
        std::filesystem::remove_all(outside);
        const std::filesystem::path link = linked == std::string("company")
                                               ? CurrentTestFolder() / "xdg" / "Co"
                                               : CurrentTestFolder() / "xdg" / "Co" / "Puzzles";
        // The game folder behind the link holds a "game.xml" of its own.
        const std::filesystem::path behind =
            linked == std::string("company") ? outside / "Puzzles" : outside;
        WriteFile(behind / "game.xml", Xml(1280, 1024, true, false));
        std::filesystem::create_directories(link.parent_path());
        std::filesystem::create_directory_symlink(outside, link);

        VUZ::ST_GAME* g = Make(1920, 1080);
        testsupport::StderrCapture captured;
        ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
        const std::string err = captured.Take();
        EXPECT_EQ(err, "");
        // The mode behind the link.
        EXPECT_EQ(g->resX, 1280);
        EXPECT_FALSE(g->FullScreen);
        g->CreateConfig(1440, 900, false, false);
        EXPECT_EQ(ReadFile(behind / "game.xml"), Xml(1440, 900, true, false));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        VUZ::DestroyGameForTests();
    }
}

// Every entry under a folder with its size and modification time.
std::string Tree(const std::filesystem::path& root) {
    std::string out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        out += e.path().string() + " " + std::to_string(e.is_regular_file() ? e.file_size() : 0) + " " +
               std::to_string(e.last_write_time().time_since_epoch().count()) + "\n";
    }
    return out;
}

// Two copies of the game on one per-user folder would overwrite each other's
// files: a second copy says so and ends with status 1 before it writes
// anything there.
TEST_F(GameTest, SecondCopyOnTheSameUserFolderEndsWithStatusOneWritingNothing) {
    VUZ::ST_GAME* first = Make(1920, 1080);
    ASSERT_EQ(first->Init("Co", "Puzzles"), 0);
    WriteFile(GameFolder() + "LC.pzl", "Anna");
    const std::string before = Tree(CurrentTestFolder() / "xdg");
    EXPECT_EXIT(
        {
            // A fresh game in this forked copy; the first one is set aside,
            // not ended: its threads (sound) are not in a fork, and joining
            // them here would fail.
            static VUZ::ST_GAME* const firstCopy = std::exchange(VUZ::JGAMENAME, nullptr);
            (void)firstCopy;
            VUZ::ST_GAME* second = Make(1920, 1080);
            second->Init("Co", "Puzzles");
            second->CreateConfig(1024, 768, false, false);
            std::_Exit(0);  // no exit handlers: the test's folder stays
        },
        ::testing::ExitedWithCode(1), "already running for this user");
    EXPECT_EQ(Tree(CurrentTestFolder() / "xdg"), before);
    // The lock file is no player folder.
    EXPECT_TRUE(VUZ::ifile.FindDirNames(GameFolder().c_str(), "*.*", 1).empty());

    // Once the first copy has ended, the next one starts.
    VUZ::DestroyGameForTests();
    VUZ::ST_GAME* next = Make(1920, 1080);
    EXPECT_EQ(next->Init("Co", "Puzzles"), 0);
}

// The lock file is the game's own: whatever else stands in its place is
// never followed (nothing is made or locked where a link leads) nor waited
// on. The game warns that a second copy would not be stopped and plays on.
TEST_F(GameTest, SomethingElseInTheLockFilesPlaceWarnsAndPlaysOn) {
    const std::filesystem::path outside = CurrentTestFolder() / "outside";
    WriteFile(outside / "file", "kept");
    enum Kind { LINK_TO_FILE, DANGLING_LINK, FOLDER, FIFO };
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {{"a link to a file elsewhere", LINK_TO_FILE},
                 {"a link to nothing yet", DANGLING_LINK},
                 {"a folder", FOLDER},
                 {"a FIFO", FIFO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(GameFolder());
        const std::string lock = GameFolder() + ".lock";
        std::filesystem::remove_all(lock);
        if (c.kind == LINK_TO_FILE) std::filesystem::create_symlink(outside / "file", lock);
        if (c.kind == DANGLING_LINK) std::filesystem::create_symlink(outside / "made", lock);
        if (c.kind == FOLDER) std::filesystem::create_directory(lock);
        if (c.kind == FIFO) {
            ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
        }

        VUZ::ST_GAME* g = Make(1920, 1080);
        testsupport::StderrCapture captured;
        EXPECT_EQ(g->Init("Co", "Puzzles"), 0);
        const std::string err = captured.Take();
        EXPECT_NE(err.find("Warning: cannot lock " + lock + " ("), std::string::npos) << err;
        EXPECT_NE(err.find("a second copy of the game would not be stopped"), std::string::npos) << err;
        EXPECT_EQ(err.find("will not be kept"), std::string::npos) << err;
        EXPECT_FALSE(std::filesystem::exists(outside / "made"));
        platform::FileLock elsewhere;
        EXPECT_EQ(elsewhere.Take((outside / "file").string()), platform::FileLock::Result::Taken);
        EXPECT_EQ(ReadFile(outside / "file"), "kept");
        VUZ::DestroyGameForTests();
    }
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

TEST_F(GameTest, WritablePerUserFolderGivesNoWarning) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    testsupport::StderrCapture captured;
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    EXPECT_EQ(captured.Take(), "");
}

TEST_F(GameTest, UnsafeFolderNamesFallBack) {
    EXPECT_EQ(VUZ::SafeFolderName("Co", "F"), "Co");
    EXPECT_EQ(VUZ::SafeFolderName("My Games", "F"), "My Games");
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "a\tb", "a\x7f"})
        EXPECT_EQ(VUZ::SafeFolderName(bad, "F"), "F") << bad;
    EXPECT_EQ(VUZ::SafeFolderName(nullptr, "F"), "F");

    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("..", "a/b"), 0);
    EXPECT_TRUE(std::filesystem::exists(CurrentTestFolder() / "xdg" / "Piecework" /
                                        "Jigsaw Album" / "game.xml"));
    EXPECT_EQ(std::string(g->GetGameProfileDirg()),
              (CurrentTestFolder() / "xdg").string() + "/Piecework/Jigsaw Album/");
}

TEST_F(GameTest, ExitTargetsMustBePlainFilesInsideTheFolder) {
    WriteFile(CurrentTestFolder() / "link.url", "x");
    WriteFile(CurrentTestFolder() / "sub" / "run.sh", "x");
    const std::string dir = CurrentTestFolder().string();
    EXPECT_TRUE(VUZ::IsSafeExitTarget("link.url", dir));
    EXPECT_TRUE(VUZ::IsSafeExitTarget("sub/run.sh", dir));
    for (const char* bad : {"", "missing.url", "sub", "/etc/passwd", "../x", "sub/../link.url",
                            "sub\\run.sh"})
        EXPECT_FALSE(VUZ::IsSafeExitTarget(bad, dir)) << bad;

    // Links that lead out of the folder name files outside it.
    const std::filesystem::path sub = CurrentTestFolder() / "sub";
    const std::filesystem::path elsewhere = CurrentTestFolder() / "elsewhere";
    WriteFile(elsewhere / "ext.sh", "x");
    std::filesystem::create_directory_symlink(elsewhere, sub / "out");
    std::filesystem::create_symlink(elsewhere / "ext.sh", sub / "ext.sh");
    std::filesystem::create_symlink("run.sh", sub / "same.sh");
    EXPECT_FALSE(VUZ::IsSafeExitTarget("out/ext.sh", sub.string()));
    EXPECT_FALSE(VUZ::IsSafeExitTarget("ext.sh", sub.string()));
    EXPECT_TRUE(VUZ::IsSafeExitTarget("same.sh", sub.string()));
    EXPECT_TRUE(VUZ::IsSafeExitTarget("run.sh", sub.string()));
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

// --- Passes ---------------------------------------------------------------

int gUpdates = 0, gScenes = 0, gOverlays = 0, gResets = 0, gLost = 0, gGained = 0;
void CountScene() { ++gScenes; }
void CountOverlay() { ++gOverlays; }
void CountReset() { ++gResets; }
void CountLost() { ++gLost; }
void CountGained() { ++gGained; }

class GamePassTest : public GameTest {
protected:
    void SetUp() override {
        gUpdates = gScenes = gOverlays = gResets = gLost = gGained = 0;
        game = Make(1920, 1080);
        std::filesystem::create_directories(GameFolder());
        WriteFile(GameFolder() + "game.xml", Xml(1024, 768, true, false));
        ASSERT_EQ(game->Init("Co", "Puzzles"), 0);
        game->SetRnd(CountScene);
        game->SetPostRnd(CountOverlay);
        game->SetScreenResetFunc(CountReset);
        game->SetKillFocusFunc(CountLost);
        game->SetSetFocusFunc(CountGained);
        gpu->Clear();
    }
    VUZ::ST_GAME* game = nullptr;
};

TEST_F(GamePassTest, AtMost90FramesASecond) {
    float seen[10];
    for (int i = 0; i < 10; ++i) {
        game->GetTimer()->step = 0.005f;
        game->Render();
        seen[i] = game->GetDt();
    }
    EXPECT_EQ(gScenes, 4);
    EXPECT_EQ(gOverlays, 4);
    EXPECT_EQ(gpu->presentCount, 4);
    // Drawing callbacks see the time since the previous drawn frame.
    EXPECT_NEAR(seen[2], 0.015f, 1e-6);
    EXPECT_NEAR(seen[4], 0.010f, 1e-6);
    EXPECT_NEAR(seen[3], 0.005f, 1e-6);
    EXPECT_NEAR(game->frameAcc, 0.5f, 1e-4);
}

TEST_F(GamePassTest, ResetFrameCallsTheScreenResetAndPresentsNothing) {
    gpu->status = platform::DeviceStatus::NeedsReset;
    game->GetTimer()->step = 0.02f;
    game->Render();
    EXPECT_EQ(gResets, 1);
    EXPECT_EQ(gpu->presentCount, 0);
    gpu->status = platform::DeviceStatus::Lost;
    game->GetTimer()->step = 0.02f;
    game->Render();
    EXPECT_EQ(gScenes, 1);  // the reset frame still ran the callbacks, into nothing
    EXPECT_EQ(gpu->presentCount, 0);
}

VUZ::ST_GAME* gGame = nullptr;
int StopAfterThree() {
    if (++gUpdates == 3) gGame->Off();
    return 0;
}

TEST_F(GamePassTest, RunUpdatesAgesInputAndEndsWhenStopped) {
    gGame = game;
    game->SetUpd(StopAfterThree);
    game->GetInput()->EventMouseLkm(true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(game->Run(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("RUN!\n", 0), 0u);
    EXPECT_EQ(gUpdates, 3);
    EXPECT_EQ(game->GetInput()->Lkm(), 4);  // 1, then aged three times
}

// The loop on a display faster than the game's 90 frames a second, on the
// fake clock: every present waits for the display's next refresh, a pass costs
// kPassUs, and the clock moves on otherwise only while the loop sleeps. A key
// press comes in during the first sleep after one second.
struct FastDisplayRun {
    static constexpr uint64_t kPassUs = 50;
    static constexpr uint64_t kRunUs = 3000000;
    int key = 0;  // a key not yet pressed in the test
    platform::FakeClock* clock = nullptr;
    uint64_t startUs = 0;
    uint64_t keyAtUs = 0;  // 0 until the key came in
    int passes = 0;
    int frames = 0;
    int idleSpins = 0;       // passes that drew nothing and did not sleep
    int lateFrames = 0;      // frames a pass after a sleep could have drawn a millisecond sooner
    int earlyWakes = 0;      // sleeps after which the next pass had no frame to draw
    int keySeenAtFrame = -1; // the frame whose pass first saw the key
    // Per pass, set by the callbacks.
    int framesBefore = 0;
    int sleepsBefore = 0;
    bool afterSleep = false;
};
FastDisplayRun* gFast = nullptr;

void FastFrame() { ++gFast->frames; }

int FastPass() {
    FastDisplayRun& r = *gFast;
    // How the previous pass went.
    if (r.passes > 0) {
        const bool drew = r.frames != r.framesBefore;
        const bool slept = r.clock->sleeps != r.sleepsBefore;
        if (!drew && !slept) ++r.idleSpins;
        if (r.afterSleep && !drew) ++r.earlyWakes;
        r.afterSleep = slept;
    }
    ++r.passes;
    r.framesBefore = r.frames;
    r.sleepsBefore = r.clock->sleeps;
    // This pass draws when the accumulator reaches a frame; after a sleep it
    // must not have reached one a millisecond sooner.
    const float step = gGame->GetTimer()->step;
    const float rate = static_cast<float>(gGame->frameRate);
    if (r.afterSleep && gGame->frameAcc + (step - 0.001f) * rate >= 1.0f) ++r.lateFrames;
    if (r.keySeenAtFrame < 0 && gGame->GetInput()->Key(r.key) == 1)
        r.keySeenAtFrame = r.frames;
    r.clock->Advance(FastDisplayRun::kPassUs);
    if (r.clock->NowUs() - r.startUs >= FastDisplayRun::kRunUs || r.passes > 1000000) gGame->Off();
    return 0;
}

TEST_F(GamePassTest, PassesBetweenFramesOnAFastDisplaySleepUntilTheNextFrame) {
    const struct Case {
        int hz;
        int key;
    } cases[] = {{144, 'A'}, {240, 'B'}};
    for (const Case& c : cases) {
        const int hz = c.hz, key = c.key;
        platform::FakeClock clock;
        FastDisplayRun r;
        r.key = key;
        r.clock = &clock;
        r.startUs = clock.NowUs();
        gFast = &r;
        gGame = game;
        game->GetTimer()->Init();
        game->frameAcc = 0.0f;
        const double periodUs = 1e6 / hz;
        gpu->onPresent = [&] {
            clock.AdvanceTo(static_cast<uint64_t>((std::floor(clock.NowUs() / periodUs) + 1) * periodUs));
        };
        int keyFrame = -1;  // frames drawn when the key came in
        clock.onSleep = [&](uint64_t fromUs, uint64_t) {
            if (r.keyAtUs || fromUs - r.startUs < 1000000) return;
            r.keyAtUs = fromUs;
            keyFrame = r.frames;
            window->PushKey(key, true);
        };
        game->SetUpd(FastPass);
        game->SetRnd(FastFrame);
        testing::internal::CaptureStdout();
        game->Run();
        testing::internal::GetCapturedStdout();
        gpu->onPresent = nullptr;
        const double seconds = (clock.NowUs() - r.startUs) / 1e6;
        EXPECT_NEAR(r.frames / seconds, 90.0, 1.0) << hz << " Hz";
        EXPECT_EQ(r.idleSpins, 0) << hz << " Hz, in " << r.passes << " passes";
        EXPECT_LE(r.passes, 2 * r.frames + 2) << hz << " Hz";
        EXPECT_EQ(r.lateFrames, 0) << hz << " Hz";
        EXPECT_EQ(r.earlyWakes, 0) << hz << " Hz";
        // The key came in between two frames and was read before the next one.
        ASSERT_NE(r.keyAtUs, 0u) << hz << " Hz";
        EXPECT_EQ(r.keySeenAtFrame, keyFrame) << hz << " Hz";
    }
}

struct CountingScreen : JST::ST {
    int updates = 0, renders = 0;
    int Update(int, float) override {
        if (++updates == 3) {
            gGame->Off();
            gGame->loadingState = 0;  // the loader is done: no early process end
        }
        return 0;
    }
    int Render(int) override { return ++renders; }
};

TEST_F(GamePassTest, LoadingPassRunsOnlyTheLoadingScreen) {
    gGame = game;
    game->SetUpd(StopAfterThree);
    CountingScreen screen;
    game->SetLoadingScreen(&screen);
    EXPECT_EQ(game->GetGfx()->GetBlendMode(), VUZ::JENUM::BLEND_ALPHA);
    game->loadingState = 2;
    game->GetInput()->EventMouseLkm(true);
    game->Run();
    EXPECT_EQ(screen.updates, 3);
    EXPECT_EQ(screen.renders, 3);
    EXPECT_EQ(gUpdates, 0);
    EXPECT_EQ(game->GetInput()->Lkm(), 1);  // never aged
    EXPECT_EQ(gpu->presentCount, 3);
}

// Showing a frame may wait for the display: the loader asking for the lock
// meanwhile gets it at once, and the frame is still shown.
TEST_F(GamePassTest, LoadingPassPresentsOutsideTheLoaderLock) {
    gGame = game;
    CountingScreen screen;
    game->SetLoadingScreen(&screen);
    game->loadingState = 2;
    std::thread loader;
    std::atomic<bool> loaderIn{false};
    bool inDuringPresent = false;
    gpu->onPresent = [&] {
        loader = std::thread([&] {
            cs.Enter();
            loaderIn = true;
            cs.Leave();
        });
        for (int i = 0; i < 500 && !loaderIn; ++i) platform::SleepMs(10);
        inDuringPresent = loaderIn;
    };
    game->Loading(1);
    if (loader.joinable()) loader.join();
    game->loadingState = 0;
    EXPECT_EQ(gpu->presentCount, 1);
    EXPECT_EQ(screen.renders, 1);
    EXPECT_TRUE(inDuringPresent);
}

// The first frame of the game passes is told once (start-up ends there).
TEST_F(GamePassTest, FirstShownFrameIsTracedOnce) {
    testing::internal::CaptureStdout();
    gpu->status = platform::DeviceStatus::NeedsReset;
    game->GetTimer()->step = 0.02f;
    game->Render();  // a reset frame shows nothing
    gpu->status = platform::DeviceStatus::Ok;
    for (int i = 0; i < 3; ++i) {
        game->GetTimer()->step = 0.02f;
        game->Render();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gpu->presentCount, 3);
    const size_t at = out.find("First frame shown\n");
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("First frame shown", at + 1), std::string::npos) << out;
}

TEST_F(GamePassTest, ClosingWhileLoadingEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            gGame = game;
            CountingScreen screen;
            game->SetLoadingScreen(&screen);
            game->loadingState = 2;
            window->PushSimple(platform::WindowEvent::Type::Close);
            game->Run();
            std::fprintf(stderr, "returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// A loader that has left the loading state but not yet returned.
void LoaderThatLingers(void*) {
    cs.Enter();
    gGame->loadingState = 0;
    cs.Leave();
    platform::SleepMs(2000);
}

TEST_F(GameTest, ClosingBeforeTheLoaderHasReturnedEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            gGame = Make(1920, 1080);
            gGame->SetIni(LoaderThatLingers);
            if (gGame->Init("Co", "Puzzles") != 0) std::exit(4);
            if (!testsupport::WaitUntil([] { return gGame->loadingState <= 0; })) std::exit(5);
            window->PushSimple(platform::WindowEvent::Type::Close);
            gGame->Run();
            std::fprintf(stderr, "returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GamePassTest, FocusLossPausesAndIconifies) {
    using T = platform::WindowEvent::Type;
    window->PushSimple(T::Deactivate);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(window->iconifyCount, 1);
    EXPECT_EQ(gLost, 1);
    // Already paused: the callback still runs.
    game->SetState(VUZ::JENUM::STATE_FOCUS_LOST);
    EXPECT_EQ(gLost, 2);
    window->PushSimple(T::Activate);
    window->PushSimple(T::SetFocus);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(gGained, 2);
    // Keyboard focus alone pauses without iconifying.
    window->PushSimple(T::KillFocus);
    game->GetApp().PumpOne();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(window->iconifyCount, 1);
    // Other values change nothing.
    game->SetState(static_cast<VUZ::JENUM::GAMESTATE>(5));
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(gLost, 3);
}

TEST_F(GamePassTest, CloseEndsTheLoop) {
    game->running = 1;
    window->PushSimple(platform::WindowEvent::Type::Close);
    game->GetApp().PumpOne();
    EXPECT_FALSE(game->IsRunning());
}

TEST_F(GamePassTest, KeysAndButtonsReachTheInputState) {
    VUZ::ST_INPUT* in = game->GetInput();
    window->PushKey('A', true, L"a");
    window->PushMouseButton(2, true, 5, 5);
    window->PushMouseButton(3, true, 5, 5);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->Key('A'), 1);
    ASSERT_NE(in->GetLastSumbol(), nullptr);
    EXPECT_EQ(in->GetLastSumbol()[0], L'a');
    EXPECT_EQ(in->Rkm(), 1);
    EXPECT_EQ(in->mkm, 1);
    in->Update(0);
    window->PushKey('A', false);
    window->PushMouseButton(2, false, 5, 5);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->Key('A'), -1);
    EXPECT_EQ(in->Rkm(), -1);
}

std::vector<int> gLeftSeen, gEscSeen;
int RecordQuickPresses() {
    gLeftSeen.push_back(gGame->GetInput()->Lkm());
    gEscSeen.push_back(gGame->GetInput()->Key(27));
    if (gLeftSeen.size() == 4) gGame->Off();
    return 0;
}

TEST_F(GamePassTest, QuickClickAndKeyTapWithinOnePassAreSeenByTheUpdate) {
    // Both arrive whole within one pump, as on a slow frame or a touchpad tap.
    gGame = game;
    gLeftSeen.clear();
    gEscSeen.clear();
    window->PushMouseButton(1, true, 5, 5);
    window->PushMouseButton(1, false, 5, 5);
    window->PushKey(27, true);
    window->PushKey(27, false);
    game->SetUpd(RecordQuickPresses);
    testing::internal::CaptureStdout();
    game->Run();
    testing::internal::GetCapturedStdout();
    // The first update runs before the first pump.
    EXPECT_EQ(gLeftSeen, (std::vector<int>{0, 1, -1, 0}));
    EXPECT_EQ(gEscSeen, (std::vector<int>{0, 1, -1, 0}));
}

TEST_F(GamePassTest, TheGameCursorStartsWhereThePointerIsAfterEveryModeSet) {
    // Letterboxed full screen on 1920 x 1080: scale 1.40625, offset (240, 0).
    VUZ::ST_INPUT* in = game->GetInput();
    window->SetPointer(1000, 500, 0);
    game->ChangeResolution(1024, 768, true);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 540);
    EXPECT_EQ(in->GetMouseY(), 355);
    // Back to a window: the same pointer pixel is a design pixel again.
    window->SetPointer(100, 200, 0);
    game->ChangeResolution(1024, 768, false);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 100);
    EXPECT_EQ(in->GetMouseY(), 200);
    // Taken once per mode set, and only when the pointer is over the window.
    window->SetPointer(300, 300, 0);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 100);
    window->SetPointer(-20, 300, 0);  // off the window
    game->ChangeResolution(1024, 768, true);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 100);
    EXPECT_EQ(in->GetMouseY(), 200);
}

struct MouseCase {
    bool full;
    int px, py, x, y;
};

class MouseMapTest : public GameTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseMapTest, WindowPixelsMapBackToDesignCoordinates) {
    const MouseCase& c = GetParam();
    VUZ::ST_GAME* g = Make(1920, 1080);
    std::filesystem::create_directories(GameFolder());
    WriteFile(GameFolder() + "game.xml", Xml(1024, 768, true, false));
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    if (c.full) g->ChangeResolution(1024, 768, true);
    window->PushMouseMove(c.px, c.py);
    g->GetApp().PumpOne();
    EXPECT_EQ(g->GetInput()->GetMouseX(), c.x);
    EXPECT_EQ(g->GetInput()->GetMouseY(), c.y);
}

INSTANTIATE_TEST_SUITE_P(Letterbox, MouseMapTest,
                         ::testing::Values(MouseCase{true, 240, 0, 0, 0},
                                           MouseCase{true, 1679, 1079, 1023, 767},
                                           MouseCase{true, 960, 540, 512, 384},
                                           MouseCase{false, 100, 700, 100, 700}));

TEST_F(GameTest, FullScreenSwitchLetterboxesWithoutResettingTheDevice) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const int resets = gpu->resetCount;
    g->ChangeResolution(1024, 768, true);
    EXPECT_EQ(gpu->resetCount, resets);
    EXPECT_EQ(g->GetGfx()->offsetX, 240);
    EXPECT_EQ(g->GetScreenWidth(), 1024);
    EXPECT_EQ(g->centre.x, 512);
    g->ChangeResolution(1280, 1024, false);
    EXPECT_EQ(gpu->resetCount, resets + 1);
    EXPECT_EQ(window->ClientWidth(), 1280);
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(g->GetGfx()->offsetX, 0);
    EXPECT_EQ(g->resX, 1920);  // the callers keep the resolution fields
}

TEST_F(GameTest, SoundFromTheSelectedPackIsDecodedAndPlays) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    VUZ::ST_SS* sounds = g->GetSoundSystem();
    if (!sounds || !sounds->IsOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    ASSERT_TRUE(testpacks::MakePack("music.pak", {{"click.wav", testsupport::MakeWav(2205, 50), "pw", true},
                                                  {"noise.wav", "not a sound", "pw"}}));
    VUZ::ifile.curPack = "music.pak";
    VUZ::ifile.curPass = "pw";
    std::unique_ptr<VUZ::ST_A> click(g->GetSound("click.wav"));
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->Loaded()) << "decoded from the entry's bytes";
    click->setRepeat(true);
    click->Render(0);
    EXPECT_GE(click->Channel(), 0) << "and it plays";
    click->Stop();
    std::unique_ptr<VUZ::ST_A> noise(g->GetSound("noise.wav"));
    ASSERT_NE(noise, nullptr);
    EXPECT_FALSE(noise->Loaded()) << "an entry that is no sound gives a silent sound";

    testing::internal::CaptureStdout();
    VUZ::ifile.curPass = "wrong";
    EXPECT_EQ(g->GetSound("click.wav"), nullptr);
    VUZ::ifile.curPass = "pw";
    EXPECT_EQ(g->GetSound("missing.wav"), nullptr);
    // The encryption header catches a wrong password in all but about one case in 256; then the
    // read itself fails on the CRC and traces "ReadError" first.
    std::string traced = testing::internal::GetCapturedStdout();
    if (traced.starts_with("ReadError\n")) traced.erase(0, 10);
    EXPECT_EQ(traced, "\n\n ZIP error read file\nZip not find missing.wav\n\n\n ZIP ERROR FIND FILE\n");
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
}

// A pack that cannot give its sounds is named on standard error with what
// that means: once per pack and problem, however many sounds it fails.
TEST_F(GameTest, DamagedSoundPacksAreNamedOncePerProblem) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    const std::string wav = testsupport::MakeWav(220, 50);
    struct Case {
        const char* what;
        std::function<void()> make;  // makes "music.pak"
        std::vector<const char*> loads;
        std::string told;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, {"a.wav", "b.wav"},
         "Warning: music.pak cannot be opened (no such file): its sounds are not played.\n"},
        {"entries missing", [&] { testpacks::MakePack("music.pak", {{"a.wav", wav, "pw"}}); },
         {"x.wav", "y.wav"},
         "Warning: music.pak lacks sounds the game names (such as \"x.wav\"): those sounds are not played.\n"},
        {"entries damaged",
         [&] {
             testsupport::WriteStoredZip("music.pak",
                                         std::vector<std::pair<std::string, std::string>>{{"b.wav", "0123456789"}});
             std::string bytes = testsupport::ReadFile("music.pak");
             bytes[bytes.find("0123456789")] = 'X';  // the CRC no longer matches
             testsupport::WriteFile("music.pak", bytes);
         },
         {"b.wav", "b.wav"},
         "Warning: music.pak holds sounds that cannot be read (b.wav: CRC error): those sounds are not played.\n"},
    };
    VUZ::ifile.curPack = "music.pak";
    VUZ::ifile.curPass = "pw";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("music.pak");
        c.make();
        VUZ::ForgetDataFileReportsForTests();
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        for (const char* name : c.loads) EXPECT_EQ(g->GetSound(name), nullptr);
        const std::string err = stderrCapture.Take();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, c.told);
    }
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
}

TEST_F(GameTest, SoundFromAMissingPackIsNullAndTraced) {
    VUZ::ST_GAME* g = Make(1920, 1080);
    ASSERT_EQ(g->Init("Co", "Puzzles"), 0);
    VUZ::ifile.curPack = "DATA/nothing";
    VUZ::ifile.curPass = "pw";
    testing::internal::CaptureStdout();
    EXPECT_EQ(g->GetSound("a.ogg"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\n ZipSound error open sound\n");
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
}

}  // namespace
