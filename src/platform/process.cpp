#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

extern char** environ;

namespace platform {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty()) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The program starts with the default action of the signals the game
    // ignores for itself.
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // It leads a process group of its own: what ends the game's job (the
    // hang-ups of a terminal that closes as the game ends, Ctrl+C there)
    // does not end it.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return false;
    // Reap it if it is already gone; otherwise leave it running.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

long PhysicalMemoryMiB() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<long>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

bool RaisePriority() {
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, 0);
    if (now == -1 && errno != 0) return false;
    return ::setpriority(PRIO_PROCESS, 0, now - 5) == 0;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void IgnoreBrokenPipeSignal() { std::signal(SIGPIPE, SIG_IGN); }

namespace {

constexpr int kEndSignals[] = {SIGHUP, SIGINT, SIGTERM};

// Lock-free, so the handler may touch them.
std::atomic<bool> gEndRequested{false};
std::atomic<bool> gEndAsked{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Only async-signal-safe calls here.
void NoteEndSignal(int number) {
    if (!gEndRequested.exchange(true)) {
        // Hang-ups change nothing from now on (below). Ignored, they also
        // spare a program the game starts as it ends (its exit program): a
        // closing terminal's late hang-up to the game's process group would
        // end it before it has left that group for one of its own.
        struct sigaction ignored {};
        ignored.sa_handler = SIG_IGN;
        sigemptyset(&ignored.sa_mask);
        ::sigaction(SIGHUP, &ignored, nullptr);
        gEndAsked.store(true);
        return;
    }
    // A hang-up is the terminal going away, never a person asking again: a
    // closing terminal's shell hands one to its jobs and the kernel sends its
    // own as the shell exits, and a session that ends sends one just after
    // its SIGTERM. The end asked for already goes on.
    if (number == SIGHUP) return;
    // Ctrl+C again, or a termination after the first request: the game did
    // not end on that, and this ends the process as the default action does,
    // so the launcher sees it ended by the signal. Blocked while its handler
    // runs, it arrives as the handler returns.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(number, &byDefault, nullptr);
    ::raise(number);
}

}  // namespace

void CatchEndSignals() {
    for (const int number : kEndSignals) {
        struct sigaction now {};
        if (::sigaction(number, nullptr, &now) != 0 || now.sa_handler == SIG_IGN) continue;
        struct sigaction caught {};
        caught.sa_handler = NoteEndSignal;
        sigemptyset(&caught.sa_mask);
        // Reads and writes under way go on; the loop asks at its next pass.
        caught.sa_flags = SA_RESTART;
        ::sigaction(number, &caught, nullptr);
    }
}

bool TakeEndSignal() { return gEndAsked.exchange(false); }

void OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number: this one, as those below it are open.
        const int opened = ::open("/dev/null", O_RDWR);
        if (opened < 0) return;  // no /dev/null: nothing better to give
        if (opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void QuickExit(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

}  // namespace platform
