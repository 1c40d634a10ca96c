// Signals a launcher's set-up sends: a logger that stopped reading (SIGPIPE)
// and a terminal that closed (SIGHUP). Each case runs in a child process,
// which starts from the signal's default action as a new program does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/process.h"
#include "support/child_process.h"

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

// A hang-up is noted and told once; the program lives on to end in order.
TEST(LauncherSignals, HangUpIsToldOnceAndTheProgramGoesOn) {
    const testsupport::ChildEnd end = testsupport::RunInChild([] {
        std::signal(SIGHUP, SIG_DFL);
        platform::CatchHangUp();
        if (platform::TakeHangUp()) return 1;  // none came yet
        std::raise(SIGHUP);
        if (!platform::TakeHangUp()) return 2;
        if (platform::TakeHangUp()) return 3;  // told once
        // A later hang-up is told again.
        std::raise(SIGHUP);
        return platform::TakeHangUp() ? 0 : 4;
    });
    EXPECT_EQ(end.signal, 0) << end;
    EXPECT_EQ(end.exitCode, 0) << end;
}

// Started under nohup, the hang-up is ignored and stays so.
TEST(LauncherSignals, IgnoredHangUpStaysIgnored) {
    const testsupport::ChildEnd end = testsupport::RunInChild([] {
        std::signal(SIGHUP, SIG_IGN);
        platform::CatchHangUp();
        std::raise(SIGHUP);
        struct sigaction now {};
        ::sigaction(SIGHUP, nullptr, &now);
        if (now.sa_handler != SIG_IGN) return 1;
        return platform::TakeHangUp() ? 2 : 0;
    });
    EXPECT_EQ(end.signal, 0) << end;
    EXPECT_EQ(end.exitCode, 0) << end;
}

}  // namespace
