// The record of a win against the saved game the puzzle was resumed from:
// that game is deleted only once the finished-puzzle file holds the win. A
// win that cannot be written is told on standard error, and the saved game
// stays, whichever way the win is recorded (the level-complete dialog, or the
// end of the loop before it came). A win written whose folder cannot be
// synced is a win written: the saved game goes, so it cannot be won twice.
// The edition's program, opened at the program's end, starts only once such
// a win is written. A game stopped part way through a win's writes never
// leaves the win counted beside the saved game it finished but for one
// rename.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/unkept_file_report.h"
#include "game/finished_puzzle_file.h"
#include "game/game_callbacks.h"
#include "platform/fakes/file_sync_for_tests.h"
#include "players/profile.h"
#include "support/child_process.h"
#include "support/folder_sync_failure.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "support/temporary_files.h"
#include "support/wait_until.h"

namespace controller_test {
namespace {

namespace fs = std::filesystem;

using WinRecordTest = ControllerTest;

constexpr int kEnter = 13;

TEST_F(WinRecordTest, TheResumedSavedGameGoesOnlyOnceTheWinIsWritten) {
    enum Way { DIALOG, LOOP_END };
    const struct Case {
        const char* name;
        Way way;
        bool progressIsFolder;
        // The file is written, but its folder's sync fails after the rename:
        // written, with a warning.
        bool folderSyncFails;
    } cases[] = {
        {"the level-complete dialog, the file writable", DIALOG, false, false},
        {"the level-complete dialog, a folder in the file's place", DIALOG, true, false},
        {"the level-complete dialog, the folder's sync fails", DIALOG, false, true},
        {"the loop's end, the file writable", LOOP_END, false, false},
        {"the loop's end, a folder in the file's place", LOOP_END, true, false},
        {"the loop's end, the folder's sync fails", LOOP_END, false, true},
    };
    WriteCatalogue(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VUZ::ForgetUnkeptFileReportsForTests();
        MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
        ASSERT_NE(ctl->board, nullptr);
        ASSERT_EQ(ctl->board->state, 4);
        const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
        fs::remove_all(progress);
        if (c.progressIsFolder) fs::create_directories(progress + "/kept");
        const std::string resumed = PlayerDir() + "3.pzl";
        std::ofstream(resumed) << "<Save/>\n";
        ctl->board->saveFile = resumed;
        const int32_t puzzlesBefore = ctl->profile->GetSettings()->TotalPuzzles;

        // Solved, its win's wave over.
        ctl->board->regF = 1;
        std::optional<testsupport::FolderSyncFailure> failingSync;
        if (c.folderSyncFails) failingSync.emplace(EIO);
        testsupport::StderrCapture stderrCapture;
        if (c.way == DIALOG) {
            ctl->board->winWave = -2;
            Step();
            ASSERT_NE(ctl->board, nullptr);
            EXPECT_TRUE(ctl->board->winDialogOpened);
        } else {
            ctl->OnLoopEnd();
        }
        ASSERT_NE(ctl->board, nullptr);
        EXPECT_TRUE(ctl->board->winSaved);
        const std::string err = stderrCapture.Take();
        failingSync.reset();

        // The totals are raised (and kept in "set.bin") either way.
        EXPECT_EQ(ctl->profile->GetSettings()->TotalPuzzles, puzzlesBefore + 1);
        if (c.progressIsFolder) {
            EXPECT_TRUE(fs::exists(resumed)) << "a win written nowhere deletes the game it was resumed from";
            EXPECT_TRUE(fs::exists(progress + "/kept"));
            EXPECT_EQ(err, "Error: the win of this puzzle will not be kept (cannot write " + progress +
                               ": Is a directory); the game goes on.\n");
        } else if (c.folderSyncFails) {
            EXPECT_FALSE(fs::exists(resumed)) << "a win written keeps no game to win again";
            EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), 1u);
            EXPECT_NE(err.find("Warning: " + progress + " is written, but its folder cannot be synced "
                               "(Input/output error)"),
                      std::string::npos)
                << err;
            EXPECT_EQ(err.find("Error:"), std::string::npos) << err;
        } else {
            EXPECT_FALSE(fs::exists(resumed));
            EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), 1u);
            EXPECT_EQ(err, "");
        }

        // Played on to the menu, the win is not written again.
        if (c.way == DIALOG) {
            Tap(kEnter);
            EXPECT_EQ(ctl->board, nullptr);
        }
        ctl->OnLoopEnd();
        EXPECT_EQ(fs::exists(resumed), c.progressIsFolder);
        fs::remove_all(progress);
        fs::remove(resumed);
    }
}

// The child's file syncs, counted; the one numbered gStopAt kills it there.
// Each is named as the test names them: the file whose temporary is synced
// before its rename, or the folder synced after that rename.
int gSyncs = 0;
int gStopAt = 0;
const char* gStopExpected = "";
std::string gLastFile;
constexpr int kStoppedElsewhere = 3;

std::string SyncedName(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return "?";
    if (S_ISDIR(st.st_mode)) return "the folder of " + gLastFile;
    char link[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
    if (n <= 0) return "?";
    // The temporary ".<name>.XXXXXX.tmp" of the file <name>.
    std::string base = fs::path(std::string(link, static_cast<size_t>(n))).filename().string();
    if (base.size() > 12) base = base.substr(1, base.size() - 12);
    return gLastFile = base;
}

int SyncOrStop(int fd) {
    ++gSyncs;
    const std::string what = SyncedName(fd);
    if (gSyncs != gStopAt) return 0;
    if (what != gStopExpected) {
        std::fprintf(stderr, "sync %d is of %s, not %s\n", gSyncs, what.c_str(), gStopExpected);
        ::_exit(kStoppedElsewhere);
    }
    ::raise(SIGKILL);
    return 0;
}

// A resumed puzzle won at the loop's end, the game killed at each sync of the
// win's writes in turn, and then started again: what it finds. The saved
// game goes as soon as the finished-puzzle file holds the win, before the
// player's record and "game.xml" are written: only a kill between that one
// rename and the deletion leaves the win counted with the game still there
// to be won again.
TEST_F(WinRecordTest, AGameKilledDuringAWinLeavesTheWinCountedAtMostOnce) {
    const struct Case {
        int stopAt;          // the sync the game is killed at; 0: it is not
        const char* synced;  // what that sync is of
        // What the next start finds.
        size_t progressWins;  // elements of the finished-puzzle file
        int recordWins;       // wins in the record's puzzle total
        bool savedGameLeft;   // the game the win finished, to be won again
    } cases[] = {
        // Nothing is written yet: nothing counts, and the game can be won once.
        {1, "Progress.xml", 0, 0, true},
        // The one window: the win is on the score board and the game is left.
        {2, "the folder of Progress.xml", 1, 0, true},
        // The game is gone; the record has not the win in its totals yet.
        {3, "set.bin", 1, 0, false},
        {4, "the folder of set.bin", 1, 1, false},
        {5, "game.xml", 1, 1, false},
        {6, "the folder of game.xml", 1, 1, false},
        {0, "", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAt == 0 ? std::string("not killed") : std::string("killed at ") + c.synced);
        MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
        ASSERT_NE(ctl->board, nullptr);
        const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
        fs::remove_all(progress);
        for (const fs::path& t : testsupport::TemporaryFilesLeft(PlayerDir())) fs::remove(t);
        ASSERT_TRUE(ctl->profile->SaveSettings());
        const int32_t puzzlesBefore = ctl->profile->GetSettings()->TotalPuzzles;
        // Kept as a saved game, which the board now plays on from as if
        // resumed from it.
        ctl->board->regCg = 1;
        ASSERT_TRUE(ctl->board->SavePuzzleState(PlayerDir().c_str(), ctl->screenCode));
        ASSERT_EQ(SavedGames(), 1);
        ctl->board->saveFile = PlayerDir() + "1.pzl";
        ASSERT_TRUE(fs::is_regular_file(ctl->board->saveFile));
        ctl->board->regF = 1;  // solved

        const testsupport::ChildEnd end = testsupport::RunInChild([&] {
            gSyncs = 0;
            gStopAt = c.stopAt;
            gStopExpected = c.synced;
            platform::SetFileSyncForTests(SyncOrStop);
            ctl->OnLoopEnd();
            return gSyncs;
        });
        if (c.stopAt == 0) {
            EXPECT_EQ(end.exitCode, static_cast<int>(std::size(cases)) - 1) << "syncs of a whole win";
        } else {
            EXPECT_EQ(end.signal, SIGKILL) << end;
        }

        Make();
        Step();
        EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), c.progressWins);
        EXPECT_EQ(ctl->profile->GetSettings()->TotalPuzzles - puzzlesBefore, c.recordWins);
        EXPECT_EQ(SavedGames(), c.savedGameLeft ? 1 : 0);
    }
}

// For each file sync of a write: whether the edition's program had been
// started by then (StartExitActions forgets the program once started).
VUZ::ST_GAME* gGame = nullptr;
std::vector<bool> gProgramStartedAtSync;
int NoteSync(int) {
    gProgramStartedAtSync.push_back(gGame->exitExe.empty());
    return 0;
}

TEST_F(WinRecordTest, TheEditionsProgramStartsOnlyOnceTheWinAtTheLoopsEndIsWritten) {
    WriteCatalogue(2);
    MakeWithoutSavedGames(GAME::PUZZLE::MODE_PLAY);
    ASSERT_NE(ctl->board, nullptr);
    ASSERT_EQ(ctl->board->state, 4);
    const std::string progress = GAME::FinishedPuzzleFilePath(PlayerDir());
    fs::remove_all(progress);
    testsupport::WriteFile("at_exit.sh", "#!/bin/sh\necho started >> started.txt\n");
    ASSERT_EQ(::chmod("at_exit.sh", 0755), 0);
    gGame = engine.game();
    gGame->SetExitActions("", "at_exit.sh");
    // Solved; the loop ends before the level-complete dialog came.
    ctl->board->regF = 1;

    gProgramStartedAtSync.clear();
    platform::SetFileSyncForTests(NoteSync);
    testsupport::StderrCapture stderrCapture;
    testing::internal::CaptureStdout();
    GAME::AfterTheLoop(gGame);
    testing::internal::GetCapturedStdout();
    platform::SetFileSyncForTests(nullptr);
    EXPECT_EQ(stderrCapture.Take(), "");

    EXPECT_EQ(GAME::ReadFinishedPuzzles(progress).size(), 1u);
    ASSERT_FALSE(gProgramStartedAtSync.empty()) << "the win was written";
    for (size_t i = 0; i < gProgramStartedAtSync.size(); ++i)
        EXPECT_FALSE(gProgramStartedAtSync[i]) << "sync " << i << " of the loop's end came after the program started";
    EXPECT_TRUE(gGame->exitExe.empty()) << "the program is started";
    EXPECT_TRUE(testsupport::WaitUntil([] { return testsupport::ReadFile("started.txt") == "started\n"; }))
        << testsupport::ReadFile("started.txt");
}

}  // namespace
}  // namespace controller_test
