// Starting other programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace {

// What a program started by SpawnDetached (a shell running the script)
// writes on its standard output, whole (renamed into place) once it has ended
// well. What it says on errors goes to "errors": it holds none of the test's
// output open. A program that fails or never ends fails the test; it does
// not hang it.
std::string StartedProgramWrites(const std::string& script) {
    const bool started = platform::SpawnDetached(
        "sh", {"-c", "exec 2>errors; { " + script + "; } > said.part && mv said.part said; "
                     "echo $? > ended.part; mv ended.part ended"});
    EXPECT_TRUE(started);
    if (!started) return {};
    constexpr int kSeconds = 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
    while (!std::filesystem::exists("ended") && std::chrono::steady_clock::now() < deadline)
        platform::SleepMs(10);
    EXPECT_TRUE(std::filesystem::exists("ended"))
        << "the program has not ended after " << kSeconds << " s; it said: " << testsupport::ReadFile("errors");
    EXPECT_EQ(testsupport::ReadFile("ended"), "0\n")
        << "the program failed; it said: " << testsupport::ReadFile("errors");
    return testsupport::ReadFile("said");
}

// The game ignores the file-size and broken-pipe signals for itself; a
// program it starts gets their default actions, as any program started from
// a desktop does.
TEST(Process, StartedProgramGetsTheIgnoredSignalsBack) {
    void (*oldSize)(int) = std::signal(SIGXFSZ, SIG_DFL);
    void (*oldPipe)(int) = std::signal(SIGPIPE, SIG_DFL);
    platform::IgnoreFileSizeSignal();
    platform::IgnoreBrokenPipeSignal();
    const std::string line = StartedProgramWrites("grep '^SigIgn:' /proc/self/status");
    std::signal(SIGXFSZ, oldSize);
    std::signal(SIGPIPE, oldPipe);
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << line;
}

// A program the game starts as it ends (the edition's exit program) is not
// part of the game's job: the hang-up a closing terminal sends to that job,
// which may come after the game has ended in order, does not end it.
TEST(Process, StartedProgramLeadsAProcessGroupOfItsOwn) {
    // The shell's process id and group (fields 1 and 5 of its stat; its
    // name, field 2, is "(sh)").
    const std::string ids = StartedProgramWrites("read -r pid name state parent group rest < /proc/$$/stat; "
                                                 "echo \"$pid $group\"");
    long pid = 0;
    long group = 0;
    ASSERT_EQ(std::sscanf(ids.c_str(), "%ld %ld", &pid, &group), 2) << ids;
    EXPECT_EQ(group, pid) << ids;
    EXPECT_NE(group, static_cast<long>(::getpgrp())) << ids;
}

// What a descriptor is open on (device and inode); st_ino 0 when closed.
struct stat OpenOn(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) st.st_ino = 0;
    return st;
}

bool Same(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A standard descriptor that is closed gets /dev/null, so that no file or
// connection opened later takes its number; an open one stays as it is. The
// test's own descriptors are set aside and put back, in this process (nothing
// is written while they are away).
TEST(Process, ClosedStandardDescriptorsGetDevNull) {
    for (int fd = 0; fd <= 2; ++fd) ASSERT_NE(::fcntl(fd, F_GETFD), -1) << "the test starts with " << fd << " closed";
    const int probe = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const struct stat devNull = OpenOn(probe);
    ::close(probe);
    const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {0, 1, 2}};
    for (const std::vector<int>& closed : cases) {
        std::string name = "closed:";
        for (int fd : closed) name += " " + std::to_string(fd);
        SCOPED_TRACE(name);
        std::fflush(nullptr);
        int kept[3];
        struct stat before[3];
        for (int fd = 0; fd <= 2; ++fd) {
            kept[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
            before[fd] = OpenOn(fd);
        }
        for (int fd : closed) ::close(fd);
        platform::OpenClosedStandardDescriptors();
        struct stat after[3];
        int flags[3];
        for (int fd = 0; fd <= 2; ++fd) {
            after[fd] = OpenOn(fd);
            flags[fd] = ::fcntl(fd, F_GETFL);
        }
        // The next descriptor opened is none of the three.
        const int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        for (int fd = 0; fd <= 2; ++fd) {
            ::dup2(kept[fd], fd);
            ::close(kept[fd]);
        }
        EXPECT_GT(next, 2);
        ::close(next);
        for (int fd = 0; fd <= 2; ++fd) {
            const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
            EXPECT_TRUE(Same(after[fd], wasClosed ? devNull : before[fd])) << fd;
            // Output can be written to it, and input read.
            if (wasClosed) {
                EXPECT_EQ(flags[fd] & O_ACCMODE, O_RDWR) << fd;
            }
        }
    }
}

}  // namespace
