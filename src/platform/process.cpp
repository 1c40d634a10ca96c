#include "platform/process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace platform {

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
    if (program.empty()) return false;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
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

void QuickExit(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

}  // namespace platform
