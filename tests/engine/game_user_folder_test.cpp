// The game object on the platform fakes: the per-user folder, made, linked,
// unwritable or locked by a second copy, and its safe names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "engine/sound.h"
#include "engine/safe_names.h"
#include "platform/fakes/fake_window.h"
#include "platform/file_lock.h"
#include "platform/fakes/recording_gpu.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace {

using game_test::GameTest;
using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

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

}  // namespace
