// Signals a launcher's set-up sends: a logger that stopped reading (SIGPIPE),
// and those that ask the game to end: a terminal that closed (SIGHUP), Ctrl+C
// there (SIGINT), a session or launcher ending it (SIGTERM). Each case runs
// in a child process, which starts from the signals' default actions as a
// new program does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

// The thread sanitizer runs a signal's handler only when the call it came
// in returns.
#if defined(__SANITIZE_THREAD__)
#define DEFERS_SIGNALS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DEFERS_SIGNALS 1
#endif
#endif

namespace {

// Output into a pipe whose reader has gone fails with EPIPE, as one to a
// full device fails, and the program goes on.
TEST(LauncherSignals, WriteToAPipeWithoutReaderFails) {
    const testsupport::ChildEnd end = testsupport::RunInChild([] {
        std::signal(SIGPIPE, SIG_DFL);
        platform::IgnoreBrokenPipeSignal();
        int fds[2];
        if (::pipe(fds) != 0) return testsupport::kChildSetUpFailed;
        ::close(fds[0]);
        errno = 0;
        const ssize_t wrote = ::write(fds[1], "trace\n", 6);
        return wrote == -1 && errno == EPIPE ? 0 : 1;
    });
    EXPECT_EQ(end.signal, 0) << end;
    EXPECT_EQ(end.exitCode, 0) << end;
}

struct EndSignal {
    int number;
    const char* name;
};
const EndSignal kEndSignals[] = {{SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}};

void DefaultEndSignals() {
    for (const EndSignal& each : kEndSignals) std::signal(each.number, SIG_DFL);
}

// Signals that come one after another, and how the program ends on them: 0
// when it goes on to end in order, else the signal that ended it.
struct SignalSequence {
    const char* what;
    std::vector<int> signals;
    int endedBy;
};

// The first of the signals that ask the game to end is told once, and the
// program lives on to end in order. Hang-ups after it are the same request;
// Ctrl+C or a termination after it is a second one and ends the program by
// that signal, the last of each sequence here.
const SignalSequence kSequences[] = {
    {"a hang-up", {SIGHUP}, 0},
    {"Ctrl+C", {SIGINT}, 0},
    {"a termination", {SIGTERM}, 0},
    {"a closing terminal: its shell's hang-up and the kernel's", {SIGHUP, SIGHUP}, 0},
    {"hang-ups from more senders", {SIGHUP, SIGHUP, SIGHUP}, 0},
    {"a session's end: a termination, then a hang-up", {SIGTERM, SIGHUP}, 0},
    {"Ctrl+C, then the terminal closed", {SIGINT, SIGHUP, SIGHUP}, 0},
    {"Ctrl+C twice", {SIGINT, SIGINT}, SIGINT},
    {"a termination after Ctrl+C", {SIGINT, SIGTERM}, SIGTERM},
    {"Ctrl+C after a termination", {SIGTERM, SIGINT}, SIGINT},
    {"a termination twice", {SIGTERM, SIGTERM}, SIGTERM},
    {"Ctrl+C after a hang-up", {SIGHUP, SIGINT}, SIGINT},
    {"a termination after a closing terminal", {SIGHUP, SIGHUP, SIGTERM}, SIGTERM},
    {"Ctrl+C, the terminal closed, Ctrl+C", {SIGINT, SIGHUP, SIGINT}, SIGINT},
    {"a session's end, then a termination", {SIGTERM, SIGHUP, SIGTERM}, SIGTERM},
};

TEST(LauncherSignals, EndSignalsInARowAreOneRequestOrTwo) {
    for (const SignalSequence& c : kSequences) {
        SCOPED_TRACE(c.what);
        const testsupport::ChildEnd end = testsupport::RunInChild([&c] {
            DefaultEndSignals();
            platform::CatchEndSignals();
            if (platform::TakeEndSignal()) return 1;  // none came yet
            for (size_t i = 0; i < c.signals.size(); ++i) {
                std::raise(c.signals[i]);
                // The first is told once; none after it is told again.
                if (platform::TakeEndSignal() != (i == 0)) return i == 0 ? 2 : 3;
            }
            return 0;
        });
        EXPECT_EQ(end.signal, c.endedBy) << end;
        EXPECT_EQ(end.exitCode, c.endedBy == 0 ? 0 : -1) << end;
    }
}

// A second request ends the program at once by its signal also while it
// waits in a blocking call that the first one did not end (a read from a
// pipe nobody writes to), hang-ups or not between them.
TEST(LauncherSignals, ASecondRequestEndsTheProgramInABlockingCall) {
#ifdef DEFERS_SIGNALS
    // Its handlers run only when an intercepted call returns, and a read
    // restarted after the signal never does.
    GTEST_SKIP() << "the thread sanitizer defers signal handlers past a blocking read";
#endif
    for (const SignalSequence& c : kSequences) {
        if (c.endedBy == 0) continue;
        SCOPED_TRACE(c.what);
        testsupport::ChildSetUp setUp;
        setUp.endLimit = std::chrono::seconds(10);
        const testsupport::ChildEnd end = testsupport::RunInChild(
            [&c](const testsupport::ToParent& parent) {
                DefaultEndSignals();
                platform::CatchEndSignals();
                int fds[2];
                if (::pipe(fds) != 0) return testsupport::kChildSetUpFailed;
                // All but the last, each handled before the next.
                for (size_t i = 0; i + 1 < c.signals.size(); ++i) {
                    std::raise(c.signals[i]);
                    if (platform::TakeEndSignal() != (i == 0)) return 1;
                }
                if (!parent.Tell('w')) return testsupport::kChildSetUpFailed;
                char byte = 0;
                // Never returns on its own: the write end stays open.
                return ::read(fds[0], &byte, 1) < 0 ? 2 : 3;
            },
            [&c](testsupport::ChildBeside& child) {
                const std::optional<char> told = child.Hear();
                ASSERT_TRUE(told.has_value()) << child.Why();
                child.Kill(c.signals.back());
            },
            setUp);
        EXPECT_FALSE(end.killedLate) << end;
        EXPECT_EQ(end.signal, c.endedBy) << end;
    }
}

// A program started once the end was asked for (the exit program, as the
// game ends) keeps hang-ups ignored: the late hang-up of a closing terminal,
// sent to the game's process group while the program is being started in it,
// does not end it. One started before gets them at their default action.
TEST(LauncherSignals, AProgramStartedAfterAnEndRequestIgnoresHangUps) {
    struct Case {
        const char* what;
        int first;  // 0: none came
        bool ignored;
    };
    const Case kCases[] = {
        {"no request", 0, false},
        {"after a hang-up", SIGHUP, true},
        {"after Ctrl+C", SIGINT, true},
        {"after a termination", SIGTERM, true},
    };
    constexpr int kIgnored = 1;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("said");
        const testsupport::ChildEnd end = testsupport::RunInChild([&c] {
            DefaultEndSignals();
            platform::CatchEndSignals();
            if (c.first != 0) std::raise(c.first);
            if (!platform::SpawnDetached(
                    "sh", {"-c", "grep '^SigIgn:' /proc/self/status > said.part && mv said.part said"}))
                return testsupport::kChildSetUpFailed;
            // A program that never writes fails the case; it does not hang it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!std::filesystem::exists("said")) {
                if (std::chrono::steady_clock::now() > deadline) return 2;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            const std::string line = testsupport::ReadFile("said");
            if (line.rfind("SigIgn:", 0) != 0) return 3;
            const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
            return (ignored & (1ull << (SIGHUP - 1))) != 0 ? kIgnored : 0;
        });
        EXPECT_EQ(end.signal, 0) << end;
        EXPECT_EQ(end.exitCode, c.ignored ? kIgnored : 0) << end;
    }
}

// Started under nohup (or in the background by a script, for SIGINT), the
// signal is ignored and stays so.
TEST(LauncherSignals, AnIgnoredEndSignalStaysIgnored) {
    for (const EndSignal& s : kEndSignals) {
        SCOPED_TRACE(s.name);
        const testsupport::ChildEnd end = testsupport::RunInChild([&s] {
            DefaultEndSignals();
            std::signal(s.number, SIG_IGN);
            platform::CatchEndSignals();
            // Twice: not even a second one counts.
            std::raise(s.number);
            std::raise(s.number);
            struct sigaction now {};
            ::sigaction(s.number, nullptr, &now);
            if (now.sa_handler != SIG_IGN) return 1;
            if (platform::TakeEndSignal()) return 2;
            // The other two are caught as ever.
            for (const EndSignal& other : kEndSignals) {
                if (other.number == s.number) continue;
                ::sigaction(other.number, nullptr, &now);
                if (now.sa_handler == SIG_IGN || now.sa_handler == SIG_DFL) return 3;
            }
            return 0;
        });
        EXPECT_EQ(end.signal, 0) << end;
        EXPECT_EQ(end.exitCode, 0) << end;
    }
}

}  // namespace
