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
#include <optional>
#include <string>

#include "platform/process.h"
#include "support/child_process.h"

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

// Each of the signals that ask the game to end is noted and told once; the
// program lives on to end in order.
TEST(LauncherSignals, AnEndSignalIsToldOnceAndTheProgramGoesOn) {
    for (const EndSignal& s : kEndSignals) {
        SCOPED_TRACE(s.name);
        const testsupport::ChildEnd end = testsupport::RunInChild([&s] {
            for (const EndSignal& each : kEndSignals) std::signal(each.number, SIG_DFL);
            platform::CatchEndSignals();
            if (platform::TakeEndSignal()) return 1;  // none came yet
            std::raise(s.number);
            if (!platform::TakeEndSignal()) return 2;
            if (platform::TakeEndSignal()) return 3;  // told once
            return 0;
        });
        EXPECT_EQ(end.signal, 0) << end;
        EXPECT_EQ(end.exitCode, 0) << end;
    }
}

// A second signal, of any of the three, ends the program at once by that
// signal, also while it waits in a blocking call that the first one did not
// end (a read from a pipe nobody writes to).
TEST(LauncherSignals, ASecondEndSignalEndsTheProgramInABlockingCall) {
#ifdef DEFERS_SIGNALS
    // Its handlers run only when an intercepted call returns, and a read
    // restarted after the signal never does.
    GTEST_SKIP() << "the thread sanitizer defers signal handlers past a blocking read";
#endif
    for (const EndSignal& first : kEndSignals) {
        for (const EndSignal& second : kEndSignals) {
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            testsupport::ChildSetUp setUp;
            setUp.endLimit = std::chrono::seconds(10);
            const testsupport::ChildEnd end = testsupport::RunInChild(
                [&first](const testsupport::ToParent& parent) {
                    for (const EndSignal& each : kEndSignals) std::signal(each.number, SIG_DFL);
                    platform::CatchEndSignals();
                    int fds[2];
                    if (::pipe(fds) != 0) return testsupport::kChildSetUpFailed;
                    std::raise(first.number);
                    if (!platform::TakeEndSignal()) return 1;
                    if (!parent.Tell('w')) return testsupport::kChildSetUpFailed;
                    char byte = 0;
                    // Never returns on its own: the write end stays open.
                    return ::read(fds[0], &byte, 1) < 0 ? 2 : 3;
                },
                [&second](testsupport::ChildBeside& child) {
                    const std::optional<char> told = child.Hear();
                    ASSERT_TRUE(told.has_value()) << child.Why();
                    child.Kill(second.number);
                },
                setUp);
            EXPECT_FALSE(end.killedLate) << end;
            EXPECT_EQ(end.signal, second.number) << end;
        }
    }
}

// Started under nohup (or in the background by a script, for SIGINT), the
// signal is ignored and stays so.
TEST(LauncherSignals, AnIgnoredEndSignalStaysIgnored) {
    for (const EndSignal& s : kEndSignals) {
        SCOPED_TRACE(s.name);
        const testsupport::ChildEnd end = testsupport::RunInChild([&s] {
            for (const EndSignal& each : kEndSignals) std::signal(each.number, SIG_DFL);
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
