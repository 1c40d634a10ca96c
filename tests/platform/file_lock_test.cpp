// The advisory file lock that keeps a second copy of the game off a per-user
// folder in use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/file_lock.h"
#include "support/child_process.h"
#include "support/permissions_bind.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Result = platform::FileLock::Result;

// Each open of the lock file stands for one process: while one holds the
// lock no other open takes it; once it goes (as at a process's end) the next
// one does. The file itself is never written.
TEST(FileLock, OneHolderAtATimeAndReleasedWhenItGoes) {
    auto first = std::make_unique<platform::FileLock>();
    EXPECT_EQ(first->Take("lock"), Result::Taken);
    EXPECT_TRUE(first->Held());
    EXPECT_EQ(first->Take("lock"), Result::Taken);  // kept, not taken twice

    platform::FileLock second;
    EXPECT_EQ(second.Take("lock"), Result::HeldElsewhere);
    EXPECT_FALSE(second.Held());

    first.reset();
    EXPECT_EQ(second.Take("lock"), Result::Taken);
    EXPECT_TRUE(fs::is_regular_file("lock"));
    EXPECT_EQ(fs::file_size("lock"), 0u);
}

// A process that ends, however it ends, leaves no lock behind.
TEST(FileLock, AKilledHolderLeavesNoLock) {
    platform::FileLock parent;
    const testsupport::ChildEnd end = testsupport::RunInChild(
        [](const testsupport::ToParent& toParent) {
            platform::FileLock held;
            if (!toParent.Tell(held.Take("lock") == Result::Taken ? 'y' : 'n')) return 2;
            ::pause();
            return 3;
        },
        [&](testsupport::ChildBeside& child) {
            const std::optional<char> taken = child.Hear();
            ASSERT_TRUE(taken) << child.Why();
            EXPECT_EQ(*taken, 'y');
            EXPECT_EQ(parent.Take("lock"), Result::HeldElsewhere);
            child.Kill(SIGKILL);
        });
    EXPECT_EQ(end.signal, SIGKILL) << end;
    EXPECT_FALSE(end.killedLate) << end;
    EXPECT_EQ(parent.Take("lock"), Result::Taken);
}

// Read only, the file still locks; what is no plain file does not.
TEST(FileLock, ReadOnlyFileLocksAndAFolderDoesNot) {
    { std::ofstream("ro"); }
    fs::permissions("ro", fs::perms::owner_read);
    platform::FileLock ro;
    EXPECT_EQ(ro.Take("ro"), Result::Taken);

    fs::create_directory("dir");
    platform::FileLock dir;
    EXPECT_EQ(dir.Take("dir"), Result::Failed);
    EXPECT_FALSE(dir.Error().empty());
    EXPECT_FALSE(dir.Held());
}

// In a folder that cannot be written, a missing lock file cannot be made:
// the reason says so.
TEST(FileLock, NoneMadeInAReadOnlyFolderTellsWhy) {
    fs::create_directory("ro");
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    platform::FileLock lock;
    {
        const testsupport::PermissionsBind bind;  // also for root
        EXPECT_EQ(lock.Take("ro/lock"), Result::Failed);
    }
    fs::permissions("ro", fs::perms::owner_all);
    EXPECT_EQ(lock.Error(), std::strerror(EACCES));
    EXPECT_FALSE(fs::exists("ro/lock"));
}

// A link in the lock file's place is never followed, dangling or not:
// nothing is made or locked where it leads.
TEST(FileLock, ALinkInItsPlaceIsNeverFollowed) {
    { std::ofstream("target") << "kept"; }
    fs::create_symlink("target", "to-file");
    fs::create_symlink("made-by-the-lock", "dangling");
    for (const char* link : {"to-file", "dangling"}) {
        SCOPED_TRACE(link);
        platform::FileLock lock;
        EXPECT_EQ(lock.Take(link), Result::Failed);
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(lock.Error(), "a link, not a plain file");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status("made-by-the-lock")));
}

}  // namespace
