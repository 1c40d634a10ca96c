#pragma once
// Part of a test run in a forked child process: for what would change the
// test program for good (a resource limit with its signal at the default
// action, root's pass over permissions given up) or end it.
#include <sys/resource.h>

#include <functional>
#include <optional>
#include <ostream>

namespace testsupport {

// How a child ended: the code it exited with, or the signal that ended it.
struct ChildEnd {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;     // 0 when it exited
};
// "exit code 3", "signal 25 (File size limit exceeded)", "exit code 125 (its
// set-up failed)": for test messages.
std::ostream& operator<<(std::ostream& out, const ChildEnd& end);

struct ChildSetUp {
    // A file-size limit (ulimit -f) in bytes for the child, with the limit's
    // signal (SIGXFSZ) at its default action, as in a new program started
    // under that limit.
    std::optional<rlim_t> fileSizeLimit;
};

// The code a child exits with when its set-up failed.
inline constexpr int kChildSetUpFailed = 125;

// Forks, runs body in the child and ends the child with the code body
// returns, at once: no destructors, no test teardown, nothing flushed (what
// the child writes on standard error is unbuffered). Waits for the child and
// says how it ended. A fork that fails throws.
ChildEnd RunInChild(const std::function<int()>& body, const ChildSetUp& setUp = {});

}  // namespace testsupport
