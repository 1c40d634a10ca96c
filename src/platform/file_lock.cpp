#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

// Closed, never unlocked: a forked child that closes its copy of the
// descriptor must not end its parent's lock.
FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

FileLock::Result FileLock::Take(const std::string& path) {
    if (fd_ >= 0) return Result::Taken;
    error_.clear();
    // Never follows a link in its place (nothing is made or locked where
    // one leads), never waits on what is not a plain file (a FIFO in its
    // place), and is not handed on to programs the game starts.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
    int err = errno;
    // A lock file that may be read only locks just as well. When there is
    // none, the reason is why none could be made.
    if (fd < 0 && (err == EACCES || err == EROFS)) {
        fd = ::open(path.c_str(), O_RDONLY | flags);
        if (fd < 0 && errno != ENOENT) err = errno;
    }
    if (fd < 0) {
        struct stat st;
        const bool link = err == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        error_ = link ? std::string("a link, not a plain file") : std::string(std::strerror(err));
        return Result::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "not a plain file";
        ::close(fd);
        return Result::Failed;
    }
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Result::HeldElsewhere;
        error_ = std::strerror(err);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Taken;
}

}  // namespace platform
