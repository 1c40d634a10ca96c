/*
 * Exercises the platform file helpers on real files in the working folder. It covers listing with
 * patterns, existence and private folders, reads with size limits, fenced folders, atomic writes
 * and what they leave on disk, tree removal, and the documents folder chosen from XDG_DATA_HOME
 * and HOME. Each test builds its files with WriteFile and std::filesystem and checks results
 * through both the helpers and std::filesystem. Failures that print a trace mostly run under
 * stdout capture, so the trace can be searched or its lines counted. Every full listing includes
 * xdg, so that folder is already present when each test starts.
 */
#include "platform/fs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fifo_guard.h"
#include "support/permissions_bind.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScopedEnv;
using testsupport::WriteFile;

namespace {

}  // namespace

TEST(PlatformFs, ListingIsSortedAndSkipsDotEntries) {
    // The expected lists put .hidden and C.txt before a.pzl, which is byte order. Dot files other
    // than . and .. are listed, not skipped.
    for (const char* name : {"b.pzl", "a.pzl", "C.txt", "c.pzl", ".hidden"}) WriteFile(name, "x");
    fs::create_directory("p2");
    fs::create_directory("p1");

    EXPECT_EQ(platform::ListFolder(".", "*.*"),
              (std::vector<std::string>{".hidden", "C.txt", "a.pzl", "b.pzl", "c.pzl", "p1", "p2", "xdg"}));
    EXPECT_EQ(platform::ListFolder(".", "*.pzl"),
              (std::vector<std::string>{"a.pzl", "b.pzl", "c.pzl"}));
    EXPECT_EQ(platform::ListSubfolders(".", "p*"), (std::vector<std::string>{"p1", "p2"}));
    // An empty folder name is the working directory, for the folder test too.
    EXPECT_EQ(platform::ListSubfolders("", "*.*"), (std::vector<std::string>{"p1", "p2", "xdg"}));
    EXPECT_EQ(platform::ListFolder("", "*.pzl"), (std::vector<std::string>{"a.pzl", "b.pzl", "c.pzl"}));
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(platform::ListFolder("missing", "*.*").empty());
}

TEST(PlatformFs, ExistenceAndFolders) {
    WriteFile("file", "x");
    EXPECT_TRUE(platform::FileExists("file"));
    EXPECT_FALSE(platform::IsDirectory("file"));
    EXPECT_FALSE(platform::FileExists("nothing"));
    EXPECT_FALSE(platform::FileExists(""));

    EXPECT_TRUE(platform::MakePrivateDirectory("dir"));
    EXPECT_TRUE(platform::MakePrivateDirectory("dir"));  // exists afterwards: still true
    EXPECT_TRUE(platform::IsDirectory("dir"));
    EXPECT_FALSE(platform::MakePrivateDirectory("file"));     // a file is in the way
    // Parents are not made: with a missing parent the call fails and, as the next check shows,
    // leaves nothing behind.
    EXPECT_FALSE(platform::MakePrivateDirectory("a/b"));      // one level only
    EXPECT_FALSE(platform::FileExists("a"));
}

TEST(PlatformFs, ReadWholeFileKeepsEveryByte) {
    // The explicit length 7 keeps the bytes after the NUL. The content mixes a NUL, CR LF, 0x1a
    // and 0xff, so any translation of them would fail the comparison.
    const std::string bytes("a\0b\r\n\x1a\xff", 7);
    WriteFile("bin", bytes);
    // Pre-filled so the check shows the result replaces the string rather than appending to it.
    std::string got = "stale";
    ASSERT_TRUE(platform::ReadWholeFile("bin", got));
    EXPECT_EQ(got, bytes);

    EXPECT_FALSE(platform::ReadWholeFile("missing", got));
    // A failed read leaves the string empty, not stale.
    EXPECT_TRUE(got.empty());
    fs::create_directory("dir");
    EXPECT_FALSE(platform::ReadWholeFile("dir", got));
}

// A FIFO is never waited on: reading it fails at once, as for a folder.
TEST(PlatformFs, ReadingAFifoFailsWithoutWaiting) {
    testsupport::MakeFifo("pipe");
    std::string got = "stale";
    bool whole = true, start = true;
    EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn("pipe", [&] {
        whole = platform::ReadWholeFile("pipe", got);
        start = platform::ReadFileStart("pipe", got, 10);
    }));
    EXPECT_FALSE(whole);
    EXPECT_FALSE(start);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(platform::IsRegularFile("pipe"));
}

// A whole read takes at most its limit; a larger file is refused without
// being read. A read of the start takes the start only.
TEST(PlatformFs, ReadsStopAtTheirLimit) {
    WriteFile("ten", "0123456789");
    std::string got;
    EXPECT_TRUE(platform::ReadWholeFile("ten", got, 10));
    EXPECT_EQ(got, "0123456789");
    // With a limit of 9 the 10-byte file is refused and got is emptied; a limit equal to the size,
    // 10, still passes.
    EXPECT_FALSE(platform::ReadWholeFile("ten", got, 9));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(platform::ReadFileStart("ten", got, 4));
    EXPECT_EQ(got, "0123");
    EXPECT_TRUE(platform::ReadFileStart("ten", got, 40));
    EXPECT_EQ(got, "0123456789");

    // 6 GB, nearly all of it a hole.
    WriteFile("huge", "start");
    // 6ull << 30 is 6 GiB; resize_file extends the file with zeros after the five written bytes.
    fs::resize_file("huge", 6ull << 30);
    EXPECT_FALSE(platform::ReadWholeFile("huge", got, platform::kMaxXmlFileBytes));
    // The default limit refuses it too, so that default is below 6 GiB.
    EXPECT_FALSE(platform::ReadWholeFile("huge", got));
    EXPECT_TRUE(got.empty());
    EXPECT_TRUE(platform::ReadFileStart("huge", got, 8));
    // Eight bytes: the word start, then three zero bytes from the extension, with an explicit
    // length because of the NULs.
    EXPECT_EQ(got, std::string("start\0\0\0", 8));
}

// A fenced folder reads as absent, and nothing in it is read, written, made,
// listed or removed; a folder whose name only begins the same stays usable.
TEST(PlatformFs, FencedFolderIsNotUsed) {
    WriteFile("fenced/a", "x");
    WriteFile("fenced2/a", "y");
    // Fenced with a trailing slash, yet the checks below show the name without it is fenced as
    // well.
    platform::FenceFolder("fenced/");
    EXPECT_FALSE(platform::FileExists("fenced"));
    EXPECT_FALSE(platform::FileExists("fenced/a"));
    EXPECT_FALSE(platform::IsDirectory("fenced/"));
    EXPECT_FALSE(platform::IsWritableFolder("fenced"));
    std::string got;
    EXPECT_FALSE(platform::ReadWholeFile("fenced/a", got));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(platform::WriteFileAtomic("fenced/b", "z"));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(platform::MakePrivateDirectory("fenced/c"));
    EXPECT_TRUE(platform::ListFolder("fenced", "*").empty());
    EXPECT_FALSE(platform::RemoveFile("fenced/a"));
    EXPECT_FALSE(platform::RemoveTree("fenced"));
    // From here std::filesystem is used directly, so the checks see the real folder: the file is
    // intact and nothing new was made.
    EXPECT_EQ(ReadFile("fenced/a"), "x");
    EXPECT_FALSE(fs::exists("fenced/b"));
    EXPECT_FALSE(fs::exists("fenced/c"));

    // fenced2 only begins like fenced, so reading and writing in it still work.
    EXPECT_TRUE(platform::ReadWholeFile("fenced2/a", got));
    EXPECT_TRUE(platform::WriteFileAtomic("fenced2/b", "z"));
    // Fences stay in place until cleared; after this the fenced file is visible again.
    platform::ClearFencesForTests();
    EXPECT_TRUE(platform::FileExists("fenced/a"));
}

TEST(PlatformFs, AtomicWriteReplacesAndLeavesNoTemporary) {
    WriteFile("set.bin", "old");
    ASSERT_TRUE(platform::WriteFileAtomic("set.bin", std::string("new\0", 4)));
    EXPECT_EQ(ReadFile("set.bin"), std::string("new\0", 4));
    ASSERT_TRUE(platform::WriteFileAtomic("fresh.pzl", ""));
    const std::string longName(250, 'n');  // near the name limit: the temporary must still fit
    ASSERT_TRUE(platform::WriteFileAtomic(longName, "long"));
    EXPECT_EQ(ReadFile(longName), "long");
    ASSERT_TRUE(platform::RemoveFile(longName));
    EXPECT_TRUE(fs::exists("fresh.pzl"));
    // No temporary from any of the three writes is left, and the long name was removed just above.
    EXPECT_EQ(platform::ListFolder(".", "*.*"),
              (std::vector<std::string>{"fresh.pzl", "set.bin", "xdg"}));
}

// Returns only the permission bits. A failed stat is reported through EXPECT and then yields the
// bits of the zeroed struct, 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

TEST(PlatformFs, AtomicWriteKeepsTheFilesModeAndANewFileTakesTheUmask) {
    // Each mode is set on an existing file, which the atomic write must carry over to the
    // replacement.
    for (mode_t mode : {0600, 0640, 0664}) {
        WriteFile("kept.bin", "old");
        ASSERT_EQ(::chmod("kept.bin", mode), 0);
        ASSERT_TRUE(platform::WriteFileAtomic("kept.bin", "new"));
        EXPECT_EQ(ModeOf("kept.bin"), mode);
    }
    // The results match 0666 less the umask: 027 gives 0640 and 077 gives 0600, as checked below.
    const mode_t saved = ::umask(027);
    ASSERT_TRUE(platform::WriteFileAtomic("new.bin", "x"));
    ::umask(077);
    ASSERT_TRUE(platform::WriteFileAtomic("private.bin", "x"));
    ::umask(saved);
    EXPECT_EQ(ModeOf("new.bin"), 0640u);
    EXPECT_EQ(ModeOf("private.bin"), 0600u);
}

TEST(PlatformFs, StaleTemporariesOfOurOwnGoWhenTheFolderIsNextWritten) {
    fs::create_directories("dir");
    // An hour back makes an entry stale; entries with stale false keep their fresh time.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    struct Entry {
        const char* name;
        bool stale;
        bool removed;
    };
    // The table pins down which names are swept. It takes a leading dot, the target's name, a dot,
    // six letters or digits and a final .tmp, and only when old.
    const Entry entries[] = {
        {".set.bin.Ab12Cd.tmp", true, true},
        {".1.pzl.ZZ9zz0.tmp", true, true},
        {".game.xml.Qw3rty.tmp", false, false},  // a write may still be running
        {".notes.tmp", true, false},             // not ours: no six-letter tag
        {"set.bin.Ab12Cd.tmp", true, false},     // not hidden
        {".set.bin.Ab-2Cd.tmp", true, false},    // not a letter or digit
        {".set.bin.Ab12Cd.tmp.bak", true, false},
    };
    for (const Entry& e : entries) {
        WriteFile(std::string("dir/") + e.name, "x");
        if (e.stale) fs::last_write_time(std::string("dir/") + e.name, old);
    }
    // A folder with a matching name and an old time must survive, since only files are swept.
    fs::create_directories("dir/.folder.Ab12Cd.tmp");
    fs::last_write_time("dir/.folder.Ab12Cd.tmp", old);

    testing::internal::CaptureStdout();
    // Writing any file into dir is what sweeps that folder.
    ASSERT_TRUE(platform::WriteFileAtomic("dir/LC.pzl", "Ann"));
    const std::string trace = testing::internal::GetCapturedStdout();
    for (const Entry& e : entries) EXPECT_EQ(fs::exists(std::string("dir/") + e.name), !e.removed) << e.name;
    EXPECT_TRUE(fs::is_directory("dir/.folder.Ab12Cd.tmp")) << "only files";
    EXPECT_NE(trace.find("Removed stale temporary file \"dir/.set.bin.Ab12Cd.tmp\"\n"), std::string::npos) << trace;
    EXPECT_EQ(ReadFile("dir/LC.pzl"), "Ann");
}

TEST(PlatformFs, FailedAtomicWriteKeepsOldFile) {
    fs::create_directory("locked");
    WriteFile("locked/LC.pzl", "Player");
    // Without write permission on the folder, no temporary can be made there.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);

    testing::internal::CaptureStdout();
    bool written;
    {
        const testsupport::PermissionsBind bind;  // also for root
        written = platform::WriteFileAtomic("locked/LC.pzl", "Other");
    }
    const std::string trace = testing::internal::GetCapturedStdout();
    fs::permissions("locked", fs::perms::owner_all);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile("locked/LC.pzl"), "Player");
    EXPECT_NE(trace.find("locked/LC.pzl"), std::string::npos);
    // Exactly one line of trace, which names the target.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1);
    // Only the original file is left; no temporary remains.
    EXPECT_EQ(platform::ListFolder("locked", "*.*"), (std::vector<std::string>{"LC.pzl"}));
}

TEST(PlatformFs, WriteErrorKeepsOldFileAndRemovesTemporary) {
    // A file-size limit makes the write itself fail, also for root.
    WriteFile("set.bin", "old");
    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with it
    // ignored, the write just fails.
    void (*old_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    // A soft limit of 4 bytes lets the 3-byte old stand but stops the 19-byte new content.
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // (No stdout capture here: its file would hit the same limit.)
    const bool written = platform::WriteFileAtomic("set.bin", "much longer content");
    // Limit and handler are restored before any check runs.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile("set.bin"), "old");
    EXPECT_EQ(platform::ListFolder(".", "*.*"), (std::vector<std::string>{"set.bin", "xdg"}));
}

TEST(PlatformFs, AtomicWriteOverAFolderFailsAndKeepsIt) {
    fs::create_directory("game.xml");
    WriteFile("game.xml/inner", "x");
    testing::internal::CaptureStdout();
    // A folder named like the target is not replaced: one line of trace names it and its contents
    // stay.
    EXPECT_FALSE(platform::WriteFileAtomic("game.xml", "<x/>"));
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1);
    EXPECT_NE(trace.find("game.xml"), std::string::npos);
    EXPECT_EQ(ReadFile("game.xml/inner"), "x");
    EXPECT_EQ(platform::ListFolder(".", "*.*"), (std::vector<std::string>{"game.xml", "xdg"}));
    // Missing parent folders are not created, so this write fails.
    EXPECT_FALSE(platform::WriteFileAtomic("missing/folder/file", "x"));
}

TEST(PlatformFs, RemoveTreeRemovesLinksWithoutFollowing) {
    fs::create_directories("keep");
    WriteFile("keep/precious", "x");
    fs::create_directories("player/sub");
    WriteFile("player/set.bin", "x");
    WriteFile("player/sub/a", "x");
    // An absolute link inside the tree to a folder outside it; removing the tree must take the
    // link, not what it leads to.
    fs::create_directory_symlink(fs::absolute("keep"), "player/link");
    fs::permissions("player/sub", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::owner_write);

    EXPECT_TRUE(platform::RemoveTree("player"));
    EXPECT_FALSE(fs::exists("player"));
    // The file behind the link survives, so the link was removed without being followed.
    EXPECT_EQ(ReadFile("keep/precious"), "x");
    EXPECT_TRUE(platform::RemoveTree("player"));  // nothing there
}

// A link that leads to a folder is listed as a folder (the user may keep a
// folder elsewhere); a dangling link or a link to a file is none.
TEST(PlatformFs, FolderListingTakesLinksToFolders) {
    fs::create_directories("players/Anna");
    fs::create_directories("elsewhere");
    WriteFile("file", "x");
    fs::create_directory_symlink(fs::absolute("elsewhere"), "players/Eve");
    fs::create_symlink(fs::absolute("gone"), "players/Ghost");
    fs::create_symlink(fs::absolute("file"), "players/Note");
    EXPECT_EQ(platform::ListSubfolders("players", "*.*"), (std::vector<std::string>{"Anna", "Eve"}));
    // ListFolder lists every entry, dangling links and links to files included.
    EXPECT_EQ(platform::ListFolder("players", "*.*"), (std::vector<std::string>{"Anna", "Eve", "Ghost", "Note"}));
}

struct DocumentsCase {
    const char* name;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
};
void PrintTo(const DocumentsCase& c, std::ostream* os) { *os << c.name; }

class DocumentsFolderRules : public testing::TestWithParam<DocumentsCase> {};

TEST_P(DocumentsFolderRules, Resolves) {
    const DocumentsCase& c = GetParam();
    // Both variables take the case's values before DocumentsFolder is read; an empty optional is
    // what the Unset and NoHome cases use.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(platform::DocumentsFolder(), c.expected);
}

// The cases give the rules. An absolute XDG_DATA_HOME is used with its trailing slash dropped,
// even with a relative HOME. An unset, empty or relative one falls back to HOME plus
// /.local/share, with HOME's trailing slash dropped, as /home/u/ gives /home/u/.local/share.
// Without a usable XDG_DATA_HOME, an unset, empty or relative HOME gives an empty string. The last
// argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentsFolderRules,
    testing::Values(
        DocumentsCase{"Xdg", std::string("/data/x"), std::string("/home/u"), "/data/x"},
        DocumentsCase{"XdgTrailingSlash", std::string("/data/x/"), std::string("/home/u"), "/data/x"},
        DocumentsCase{"XdgUnset", std::nullopt, std::string("/home/u"), "/home/u/.local/share"},
        DocumentsCase{"XdgEmpty", std::string(""), std::string("/home/u"), "/home/u/.local/share"},
        DocumentsCase{"XdgRelative", std::string("rel/dir"), std::string("/home/u/"),
                      "/home/u/.local/share"},
        DocumentsCase{"NoHome", std::nullopt, std::nullopt, ""},
        DocumentsCase{"EmptyHome", std::string("x"), std::string(""), ""},
        // A relative HOME would lead into the folder the game is started from.
        DocumentsCase{"RelativeHome", std::nullopt, std::string("home/u"), ""},
        DocumentsCase{"RelativeHomeAndXdg", std::string("x"), std::string("."), ""},
        DocumentsCase{"XdgWithRelativeHome", std::string("/data/x"), std::string("home/u"), "/data/x"}),
    [](const testing::TestParamInfo<DocumentsCase>& info) { return info.param.name; });
