// Starting other programs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace {

// The game ignores the file-size signal for itself; a program it starts gets
// the signal's default action, as any program started from a desktop does.
TEST(Process, StartedProgramGetsTheFileSizeSignalBack) {
    void (*old)(int) = std::signal(SIGXFSZ, SIG_DFL);
    platform::IgnoreFileSizeSignal();
    // The program writes the mask of the signals it ignores, whole, then
    // renames it into place.
    const bool started = platform::SpawnDetached(
        "sh", {"-c", "grep '^SigIgn:' /proc/self/status > mask.part && mv mask.part mask"});
    std::signal(SIGXFSZ, old);
    ASSERT_TRUE(started);
    while (!std::filesystem::exists("mask")) platform::SleepMs(10);
    const std::string line = testsupport::ReadFile("mask");
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

}  // namespace
