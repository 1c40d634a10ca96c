/*
 * Forks test bodies into children and collects how they ended. Both RunInChild overloads go
 * through Fork, run the body after SetUpChild, and leave by _exit. The parent then reaps the child
 * through AwaitEnd, which polls waitpid without blocking until the limit and sends SIGKILL after
 * it. The piped overload wraps the child's write end in ToParent and gives the parent's read end
 * to ChildBeside. When Hear sees the pipe close, it reaps the child itself into end_, which
 * RunInChild then returns instead of waiting again.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "support/wait_until.h"

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const ChildEnd& end) {
    // A nonzero signal takes precedence, because exitCode stays -1 in that case.
    if (end.signal != 0) out << "signal " << end.signal << " (" << ::strsignal(end.signal) << ")";
    else out << "exit code " << end.exitCode;
    if (end.exitCode == kChildSetUpFailed) out << " (its set-up failed)";
    if (end.killedLate) out << " (killed: it had not ended in time)";
    return out;
}

namespace {

bool SetUpChild(const ChildSetUp& setUp) {
    if (setUp.fileSizeLimit) {
        // The default action makes a write past the limit end the child with SIGXFSZ, whatever
        // disposition the test program had set.
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit;
        // Only the soft limit changes and the hard one is kept. A request above the hard limit
        // makes setrlimit fail, and the child then exits with kChildSetUpFailed.
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        limit.rlim_cur = *setUp.fileSizeLimit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    }
    return true;
}

// Exactly one field is set; the other keeps its default of -1 or 0.
ChildEnd EndOf(int status) {
    ChildEnd end;
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    else end.exitCode = WEXITSTATUS(status);
    return end;
}

// The child's end once it has ended; none while it runs. Throws when it
// cannot be waited for.
std::optional<ChildEnd> Ended(pid_t child) {
    int status = 0;
    pid_t r;
    do {
        // WNOHANG returns 0 while the child still runs. An interrupted call is retried.
        r = ::waitpid(child, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r < 0) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    if (r == 0) return std::nullopt;
    return EndOf(status);
}

// Waits at most `limit` for the child to end; then kills it.
ChildEnd AwaitEnd(pid_t child, std::chrono::milliseconds limit) {
    std::optional<ChildEnd> end;
    // Each poll stores its result in end, so when the wait succeeds, end already holds the reaped
    // status.
    if (WaitUntil([&] { return (end = Ended(child)).has_value(); }, limit)) return *end;
    ::kill(child, SIGKILL);
    // A killed child ends at once; its end is collected as soon as it has.
    int status = 0;
    // This blocking wait reaps the child, so it does not stay a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // If the child exited between the last poll and the kill, this is its own exit code rather
    // than signal 9.
    ChildEnd killed = EndOf(status);
    killed.killedLate = true;
    return killed;
}

pid_t Fork() {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    return child;
}

}  // namespace

ChildEnd RunInChild(const std::function<int()>& body, const ChildSetUp& setUp) {
    const pid_t child = Fork();
    // _exit skips destructors, atexit handlers and stdio flushing in the child, and body runs only
    // when set-up succeeded.
    if (child == 0) ::_exit(SetUpChild(setUp) ? body() : kChildSetUpFailed);
    return AwaitEnd(child, setUp.endLimit);
}

bool ToParent::Tell(char byte) const {
    ssize_t n;
    do {
        // The write is retried on EINTR; any other failure returns false.
        n = ::write(fd_, &byte, 1);
    } while (n < 0 && errno == EINTR);
    return n == 1;
}

std::optional<char> ChildBeside::Hear(std::chrono::milliseconds limit) {
    // Cleared on each call, so Why() describes only the latest Hear.
    why_.clear();
    // Once the child is reaped, the pipe is at its end and the pid may not be waited for again.
    if (end_) {
        why_ = "the child had ended";
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The remaining time is recomputed each pass, so interrupted polls never stretch the total
        // wait past limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            why_ = "the child told nothing in " + std::to_string(limit.count()) + " ms";
            return std::nullopt;
        }
        pollfd p{fromChild_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) {
            why_ = std::string("poll: ") + std::strerror(errno);
            return std::nullopt;
        }
        // A 0 result is a timeout, which the next pass reports as time run out; a negative one
        // here is EINTR.
        if (ready <= 0) continue;
        char byte = 0;
        // Read returns 0 once every write end is closed. The parent closed its own, so this
        // depends on the child alone.
        const ssize_t n = ::read(fromChild_, &byte, 1);
        if (n == 1) return byte;
        if (n < 0 && errno == EINTR) continue;
        // Its end of the pipe closed: it has ended, or is ending.
        end_ = AwaitEnd(pid_, std::chrono::seconds(10));
        std::ostringstream told;
        told << "the child ended without telling: " << *end_;
        why_ = told.str();
        return std::nullopt;
    }
}

void ChildBeside::Kill(int signal) const {
    // After Hear has reaped the child its pid may be reused, so no signal is sent then.
    if (!end_) ::kill(pid_, signal);
}

ChildEnd RunInChild(const std::function<int(const ToParent&)>& body,
                    const std::function<void(ChildBeside&)>& beside, const ChildSetUp& setUp) {
    int pipeEnds[2];
    // The pipe is made before the fork so that both processes hold its ends.
    if (::pipe(pipeEnds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    const pid_t child = Fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const ToParent parent(pipeEnds[1]);
        ::_exit(SetUpChild(setUp) ? body(parent) : kChildSetUpFailed);
    }
    ::close(pipeEnds[1]);  // the child's end only: its end is heard as the pipe's end
    ChildBeside side(child, pipeEnds[0]);
    beside(side);
    ::close(pipeEnds[0]);
    // A child Hear already reaped cannot be waited for again, so its stored end is returned.
    return side.end_ ? *side.end_ : AwaitEnd(child, setUp.endLimit);
}

int ExecProgram(const std::vector<std::string>& args, const std::filesystem::path& output) {
    // 127 follows the shell's convention for a command that cannot be run.
    if (args.empty()) return 127;
    if (!output.empty()) {
        // O_CLOEXEC closes this extra descriptor at exec, while the dup2 copy on fd 1 stays open.
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::dup2(fd, 1) < 0) return 127;
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // execvp returns only when it failed.
    return 127;
}

}  // namespace testsupport
