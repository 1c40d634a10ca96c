// Starting other programs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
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
    // The program writes the mask of the signals it ignores, whole (renamed
    // into place), then how that went. What it says goes to "errors": it
    // holds none of the test's output open.
    const bool started = platform::SpawnDetached(
        "sh", {"-c", "exec >errors 2>&1; grep '^SigIgn:' /proc/self/status > mask.part && mv mask.part mask; "
                     "echo $? > ended.part; mv ended.part ended"});
    std::signal(SIGXFSZ, old);
    ASSERT_TRUE(started);
    // A program that fails or never ends fails the test; it does not hang it.
    constexpr int kSeconds = 20;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
    while (!std::filesystem::exists("ended") && std::chrono::steady_clock::now() < deadline)
        platform::SleepMs(10);
    ASSERT_TRUE(std::filesystem::exists("ended"))
        << "the program has not ended after " << kSeconds << " s; it said: " << testsupport::ReadFile("errors");
    ASSERT_EQ(testsupport::ReadFile("ended"), "0\n")
        << "the program failed; it said: " << testsupport::ReadFile("errors");
    const std::string line = testsupport::ReadFile("mask");
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

}  // namespace
