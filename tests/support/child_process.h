#pragma once
// Part of a test run in a forked child process: for what would change the
// test program for good (a resource limit with its signal at the default
// action, root's pass over permissions given up) or end it.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// How a child ended: the code it exited with, or the signal that ended it.
struct ChildEnd {
    int exitCode = -1;  // -1 when a signal ended it
    int signal = 0;     // 0 when it exited
    bool killedLate = false;  // it had not ended in time and was killed (SIGKILL)
};
// "exit code 3", "signal 25 (File size limit exceeded)", "exit code 125 (its
// set-up failed)": for test messages.
std::ostream& operator<<(std::ostream& out, const ChildEnd& end);

struct ChildSetUp {
    // A file-size limit (ulimit -f) in bytes for the child, with the limit's
    // signal (SIGXFSZ) at its default action, as in a new program started
    // under that limit.
    std::optional<rlim_t> fileSizeLimit;
    // The longest the parent waits for the child to end (once `beside` has
    // returned, when there is one); a child still running then is killed.
    std::chrono::milliseconds endLimit = std::chrono::seconds(60);
};

// The code a child exits with when its set-up failed.
inline constexpr int kChildSetUpFailed = 125;

// Forks, runs body in the child and ends the child with the code body
// returns, at once: no destructors, no test teardown, nothing flushed (what
// the child writes on standard error is unbuffered). Waits for the child (at
// most setUp.endLimit) and says how it ended. A fork that fails throws.
ChildEnd RunInChild(const std::function<int()>& body, const ChildSetUp& setUp = {});

// The child's end of a pipe to the parent, to say that it has got somewhere.
class ToParent {
public:
    explicit ToParent(int fd) : fd_(fd) {}
    // One byte to the parent; false when it could not be written.
    bool Tell(char byte) const;

private:
    int fd_;
};

// The parent's side of a child that runs beside it.
class ChildBeside {
public:
    ChildBeside(pid_t pid, int fromChild) : pid_(pid), fromChild_(fromChild) {}
    // The next byte the child tells, waited for at most `limit`. None when
    // the child ended without telling or the time ran out; Why() says which.
    std::optional<char> Hear(std::chrono::milliseconds limit = std::chrono::seconds(20));
    const std::string& Why() const { return why_; }
    void Kill(int signal) const;
    // True once Hear has seen the child end.
    bool Ended() const { return end_.has_value(); }

private:
    friend ChildEnd RunInChild(const std::function<int(const ToParent&)>&,
                               const std::function<void(ChildBeside&)>&, const ChildSetUp&);
    pid_t pid_;
    int fromChild_;
    std::optional<ChildEnd> end_;  // once Hear has seen it end
    std::string why_;
};

// As above, with a pipe from the child to the parent, and `beside` run in
// the parent while the child runs: it hears what the child tells (the parent
// holds no write end, so a child that ends is heard at once) and may end it.
ChildEnd RunInChild(const std::function<int(const ToParent&)>& body,
                    const std::function<void(ChildBeside&)>& beside, const ChildSetUp& setUp = {});

// For a child's body: runs a program found on the PATH (args[0]) in place
// of the child, its standard output into `output` when one is named. Returns
// only when it cannot (127).
int ExecProgram(const std::vector<std::string>& args, const std::filesystem::path& output = {});

}  // namespace testsupport
