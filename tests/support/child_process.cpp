#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const ChildEnd& end) {
    if (end.signal != 0) return out << "signal " << end.signal << " (" << ::strsignal(end.signal) << ")";
    out << "exit code " << end.exitCode;
    if (end.exitCode == kChildSetUpFailed) out << " (its set-up failed)";
    return out;
}

namespace {

bool SetUpChild(const ChildSetUp& setUp) {
    if (setUp.fileSizeLimit) {
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit;
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        limit.rlim_cur = *setUp.fileSizeLimit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    }
    return true;
}

}  // namespace

ChildEnd RunInChild(const std::function<int()>& body, const ChildSetUp& setUp) {
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child == 0) ::_exit(SetUpChild(setUp) ? body() : kChildSetUpFailed);
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(child, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != child) throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    ChildEnd end;
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    else end.exitCode = WEXITSTATUS(status);
    return end;
}

}  // namespace testsupport
