#pragma once
#include <string>

namespace platform {

// An advisory lock on one file (flock): held until the object goes or the
// process ends; the system releases it then, also after a crash or a kill,
// so no stale lock is ever left behind. The lock file is never written.
class FileLock {
public:
    enum class Result {
        Taken,          // this object holds the lock now
        HeldElsewhere,  // another open of the file holds it (another process)
        Failed,         // the file cannot be opened or locked
    };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the file (made empty when missing) and takes the lock without
    // waiting. Anything but a plain file at the path, a link included (never
    // followed), fails. A lock held already is kept; Taken again.
    Result Take(const std::string& path);
    bool Held() const { return fd_ >= 0; }
    // The reason of the last Failed, for a message.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace platform
