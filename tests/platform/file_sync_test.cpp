// How WriteFileAtomic syncs: the temporary before the rename, the folder after
// it, seen through a sync call put in place of fsync that records what it was
// given (and can fail). A failed sync before the rename fails the write; one
// after it leaves the write done, with a warning.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fakes/file_sync_for_tests.h"
#include "platform/fs.h"
#include "support/permissions_bind.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

// One sync asked for: what the descriptor was and what the target held then.
struct SyncCall {
    bool folder = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string targetThen;
};

std::vector<SyncCall> g_calls;
std::string g_target;         // the file being written, read at each sync
int g_failFileWith = 0;       // errno the temporary's sync fails with (0: succeeds)
int g_failFolderWith = 0;     // errno the folder's sync fails with (0: succeeds)

int RecordingSync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    SyncCall call;
    call.folder = S_ISDIR(st.st_mode);
    call.device = st.st_dev;
    call.inode = st.st_ino;
    call.targetThen = ReadFile(g_target);
    g_calls.push_back(call);
    const int fail = call.folder ? g_failFolderWith : g_failFileWith;
    if (fail == 0) return 0;
    errno = fail;
    return -1;
}

bool SameFile(const SyncCall& call, const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == call.device && st.st_ino == call.inode;
}

class FileSync : public testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        g_failFileWith = 0;
        g_failFolderWith = 0;
        platform::SetFileSyncForTests(RecordingSync);
    }
    void TearDown() override { platform::SetFileSyncForTests(nullptr); }
};

// Writes "new" over "old" at the path; the trace it printed.
std::string WriteNewOverOld(const std::string& path, bool& written, int& err) {
    WriteFile(path, "old");
    g_target = path;
    testing::internal::CaptureStdout();
    errno = 0;
    written = platform::WriteFileAtomic(path, "new");
    err = errno;
    return testing::internal::GetCapturedStdout();
}

}  // namespace

TEST_F(FileSync, TheTemporaryIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    struct Case {
        const char* path;
        const char* folder;  // the folder that must be synced
    };
    const Case cases[] = {
        {"saves/set.bin", "saves"},
        {"LC.pzl", "."},  // a name without a folder: the working directory
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_calls.clear();
        bool written = false;
        int err = 0;
        WriteNewOverOld(c.path, written, err);
        ASSERT_TRUE(written);
        EXPECT_EQ(ReadFile(c.path), "new");
        ASSERT_EQ(g_calls.size(), 2u);
        EXPECT_FALSE(g_calls[0].folder);
        EXPECT_EQ(g_calls[0].targetThen, "old") << "the temporary is synced before the rename";
        EXPECT_TRUE(g_calls[1].folder);
        EXPECT_TRUE(SameFile(g_calls[1], c.folder)) << "the folder holding the file";
        EXPECT_EQ(g_calls[1].targetThen, "new") << "the folder is synced after the rename";
    }
}

TEST_F(FileSync, AFailedSyncBeforeTheRenameFailsTheWriteOneAfterItWarns) {
    struct Case {
        const char* name;
        int fileErrno;
        int folderErrno;
        bool written;
        const char* content;    // what the target holds afterwards
        size_t syncs;           // syncs asked for
        const char* warning;    // what standard error says
    };
    const Case cases[] = {
        // The temporary never reaches the disk: the old file stays.
        {"temporary fails", EIO, 0, false, "old", 1, ""},
        // Renamed: the new file is in place and the write stands, but its
        // name may be lost at a power cut, and the player is told.
        {"folder fails", 0, EIO, true, "new", 2,
         "Warning: dir/game.xml is written, but its folder cannot be synced (Input/output error): "
         "a power cut may still undo the write.\n"},
        {"folder full", 0, ENOSPC, true, "new", 2,
         "Warning: dir/game.xml is written, but its folder cannot be synced (No space left on device): "
         "a power cut may still undo the write.\n"},
        // A file system that cannot sync a folder: the write stands as before.
        {"folder cannot be synced", 0, EINVAL, true, "new", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        g_failFileWith = c.fileErrno;
        g_failFolderWith = c.folderErrno;
        platform::ForgetUnsyncedWriteWarningsForTests();
        bool written = !c.written;
        int err = 0;
        std::string trace;
        std::string warning;
        {
            testsupport::StderrCapture stderrCapture;
            trace = WriteNewOverOld("dir/game.xml", written, err);
            warning = stderrCapture.Take();
        }
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(ReadFile("dir/game.xml"), c.content) << "whole, never part of either";
        EXPECT_EQ(platform::ListFolder("dir", "*.*"), (std::vector<std::string>{"game.xml"}))
            << "no temporary left";
        EXPECT_EQ(g_calls.size(), c.syncs);
        EXPECT_EQ(warning, c.warning);
        if (!c.written) {
            EXPECT_EQ(err, c.fileErrno) << "errno tells why";
        }
        // One trace of what failed; none when nothing did.
        const bool failed = c.fileErrno != 0 || (c.folderErrno != 0 && c.folderErrno != EINVAL);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), failed ? 1 : 0) << trace;
        if (failed) {
            EXPECT_NE(trace.find("dir/game.xml"), std::string::npos) << trace;
        }
    }
}

// The warning is said once per file and reason in a run, as the game writes
// some files again at every change.
TEST_F(FileSync, AnUnsyncedFolderIsToldOncePerFileAndReason) {
    platform::ForgetUnsyncedWriteWarningsForTests();
    g_failFolderWith = EIO;
    std::string warnings;
    {
        testsupport::StderrCapture stderrCapture;
        bool written = false;
        int err = 0;
        for (const char* path : {"a/set.bin", "a/set.bin", "b/set.bin"}) {
            WriteNewOverOld(path, written, err);
            EXPECT_TRUE(written) << path;
        }
        g_failFolderWith = ENOSPC;
        WriteNewOverOld("a/set.bin", written, err);
        EXPECT_TRUE(written);
        warnings = stderrCapture.Take();
    }
    EXPECT_EQ(warnings,
              "Warning: a/set.bin is written, but its folder cannot be synced (Input/output error): "
              "a power cut may still undo the write.\n"
              "Warning: b/set.bin is written, but its folder cannot be synced (Input/output error): "
              "a power cut may still undo the write.\n"
              "Warning: a/set.bin is written, but its folder cannot be synced (No space left on device): "
              "a power cut may still undo the write.\n");
}

TEST_F(FileSync, AFolderThatCannotBeReadIsWrittenWithoutItsSync) {
    // Write and search permission only: the file can be replaced, the folder
    // cannot be opened to sync it. The player's choice; the write stands.
    WriteFile("hidden/LC.pzl", "old");
    fs::permissions("hidden", fs::perms::owner_write | fs::perms::owner_exec);
    g_target = "hidden/LC.pzl";
    bool written = false;
    {
        const testsupport::PermissionsBind bind;  // also for root
        testing::internal::CaptureStdout();
        written = platform::WriteFileAtomic("hidden/LC.pzl", "new");
        testing::internal::GetCapturedStdout();
    }
    fs::permissions("hidden", fs::perms::owner_all);
    EXPECT_TRUE(written);
    EXPECT_EQ(ReadFile("hidden/LC.pzl"), "new");
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_FALSE(g_calls[0].folder);
}
