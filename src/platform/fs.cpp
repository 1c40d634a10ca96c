#include "platform/fs.h"

#include "platform/fakes/file_sync_for_tests.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <new>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// fsync, unless a test or a fuzz harness put its own call in its place.
FileSyncCall g_fileSync = nullptr;

int SyncFile(int fd) { return g_fileSync ? g_fileSync(fd) : ::fsync(fd); }

// Syncs the folder that holds a file just renamed, so that its new name lasts
// through a power cut. A folder that cannot be opened for it (one the user
// left without read permission) or whose file system cannot sync a folder is
// left as it is: the write stands as before. False with errno for any other
// failure of the sync.
bool SyncFolder(const std::string& folder) {
    const std::string path = folder.empty() ? std::string(".") : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    bool ok = SyncFile(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok && err == EINVAL) ok = true;
    errno = err;
    return ok;
}

// Files written whose folder could not be synced, with the reason, as told
// in this run. Never destroyed: a loader thread may still write a file while
// the process ends.
struct UnsyncedWrites {
    std::mutex lock;
    std::set<std::pair<std::string, std::string>> told;
};
UnsyncedWrites& TheUnsyncedWrites() {
    static auto* writes = new UnsyncedWrites();
    return *writes;
}

// Tells the player on standard error that the file is written but may not
// last through a power cut, once per file and reason in a run: some files are
// written again at every change, and a failing disk would repeat it each time.
void WarnUnsyncedWrite(const std::string& path, int err) {
    const std::string reason = std::strerror(err);
    UnsyncedWrites& writes = TheUnsyncedWrites();
    {
        std::lock_guard<std::mutex> guard(writes.lock);
        if (!writes.told.emplace(path, reason).second) return;
    }
    std::fprintf(stderr,
                 "Warning: %s is written, but its folder cannot be synced (%s): a power cut may still "
                 "undo the write.\n",
                 path.c_str(), reason.c_str());
}

// Folders put out of use, each ending with '/'.
std::vector<std::string>& Fences() {
    static std::vector<std::string> fences;
    return fences;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::vector<std::string> List(const std::string& folder, const std::string& pattern,
                              bool folders_only) {
    std::vector<std::string> names;
    if (IsFenced(folder)) return names;
    const std::string base = folder.empty() ? std::string(".") : folder;
    DIR* dir = ::opendir(base.c_str());
    if (!dir) return names;
    const bool every = pattern.empty() || pattern == "*.*" || pattern == "*";
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (!every && ::fnmatch(pattern.c_str(), name, FNM_PERIOD) != 0) continue;
        // A link that leads to a folder counts as that folder.
        if (folders_only && !IsDirectory(base + "/" + name)) continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// WriteFileAtomic's temporary files: "." + the first 1 to 64 bytes of the
// target's name + "." + six letters or digits + ".tmp".
constexpr size_t kTempBaseMax = 64;
constexpr size_t kTempTagLength = 6;
constexpr const char* kTempEnd = ".tmp";
// A temporary this old was left by a write that never finished.
constexpr time_t kStaleTemporarySeconds = 600;

bool IsTagCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsOurTemporaryName(const std::string& name) {
    const size_t endLength = std::strlen(kTempEnd);
    if (name.size() < 1 + 1 + 1 + kTempTagLength + endLength || name[0] != '.') return false;
    if (name.compare(name.size() - endLength, endLength, kTempEnd) != 0) return false;
    const size_t tag = name.size() - endLength - kTempTagLength;
    if (name[tag - 1] != '.') return false;
    for (size_t i = tag; i < tag + kTempTagLength; ++i)
        if (!IsTagCharacter(name[i])) return false;
    const size_t base = tag - 2;
    return base >= 1 && base <= kTempBaseMax;
}

std::string TemporaryTag() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string tag(kTempTagLength, 'x');
    for (char& c : tag) c = kLetters[pick(random)];
    return tag;
}

// Removes the temporaries of writes that never finished (a crash, a kill)
// from the folder; fresh ones may belong to a write still running.
void RemoveStaleTemporaries(const std::string& folder) {
    const std::string base = folder.empty() ? std::string("./") : folder;
    const time_t now = ::time(nullptr);
    for (const std::string& name : List(folder, "*", false)) {
        if (!IsOurTemporaryName(name)) continue;
        const std::string path = base + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (now - st.st_mtime < kStaleTemporarySeconds) continue;
        if (::unlink(path.c_str()) == 0) std::printf("Removed stale temporary file \"%s\"\n", path.c_str());
    }
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && !IsFenced(path) && ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && !IsFenced(path) && ::stat(path.c_str(), &st) == 0 &&
           S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && !IsFenced(path) && ::stat(path.c_str(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

void FenceFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::string f = folder;
    if (f.back() != '/') f += '/';
    Fences().push_back(f);
}

bool IsFenced(const std::string& path) {
    for (const std::string& f : Fences()) {
        if (path.compare(0, f.size(), f) == 0) return true;
        if (path.size() + 1 == f.size() && f.compare(0, path.size(), path) == 0) return true;
    }
    return false;
}

void ClearFencesForTests() { Fences().clear(); }

bool IsWritableFolder(const std::string& path) {
    return IsDirectory(path) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

bool MakePrivateDirectory(const std::string& path) {
    if (path.empty() || IsFenced(path)) return false;
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    return IsDirectory(path);
}

std::vector<std::string> ListFolder(const std::string& folder, const std::string& pattern) {
    return List(folder, pattern, false);
}

std::vector<std::string> ListSubfolders(const std::string& folder, const std::string& pattern) {
    return List(folder, pattern, true);
}

namespace {

// Opens a regular file for reading without ever waiting: the open itself is
// non-blocking (a FIFO without writer, a device), and the type is checked on
// the open descriptor before anything is read. -1 for anything else.
int OpenRegularFile(const std::string& path, struct stat& st) {
    if (path.empty() || IsFenced(path)) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to `limit` bytes; a file found longer than that (it may have
// grown since it was measured) fails unless `prefix` asks for its start only.
bool ReadOpenFile(int fd, const struct stat& st, std::string& bytes, size_t limit, bool prefix) {
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (!prefix && size > limit) return false;
    try {
        bytes.reserve(static_cast<size_t>(std::min<unsigned long long>(size, limit)));
        char buffer[65536];
        for (;;) {
            const size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
            const ssize_t n = ::read(fd, buffer, want);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (n == 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
            if (bytes.size() > limit) {
                if (!prefix) return false;
                bytes.resize(limit);
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes, size_t limit, bool prefix) {
    bytes.clear();
    struct stat st;
    const int fd = OpenRegularFile(path, st);
    if (fd < 0) return false;
    const bool ok = ReadOpenFile(fd, st, bytes, limit, prefix);
    ::close(fd);
    if (!ok) std::string().swap(bytes);
    return ok;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes) {
    return ReadFile(path, bytes, maxBytes, false);
}

bool ReadFileStart(const std::string& path, std::string& bytes, size_t maxBytes) {
    return ReadFile(path, bytes, maxBytes, true);
}

std::string WhyNotReadable(const std::string& path, size_t maxBytes) {
    if (path.empty()) return "no file name";
    if (IsFenced(path)) return "its folder is out of use";
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "no such file" : std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a plain file";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        const unsigned long long mib = maxBytes / (1024 * 1024);
        return mib > 0 ? "larger than " + std::to_string(mib) + " MiB"
                       : "larger than " + std::to_string(maxBytes) + " bytes";
    }
    // Asked after a read failed: what opening it says, without reading it
    // all again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return "it cannot be read";
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
    if (path.empty() || path.back() == '/' || IsFenced(path)) {
        std::printf("WriteFileAtomic: cannot write \"%s\"\n", path.c_str());
        return false;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    RemoveStaleTemporaries(folder);
    // The file keeps the mode it has; a new one takes the process's umask.
    struct stat old;
    const bool replacing = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Hidden temporary next to the target, ending in ".tmp"; a long name is
    // shortened so that the temporary's name stays within the file system's limit.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "." + base.substr(0, kTempBaseMax) + "." + TemporaryTag() + kTempEnd;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int err = errno;
        std::printf("WriteFileAtomic: cannot write \"%s\": %s\n", path.c_str(), std::strerror(err));
        errno = err;
        return false;
    }
    if (replacing) ::fchmod(fd, old.st_mode & 0777);
    bool ok = WriteAll(fd, bytes) && SyncFile(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        std::printf("WriteFileAtomic: cannot write \"%s\": %s\n", path.c_str(), std::strerror(err));
        errno = err;
        return false;
    }
    if (!SyncFolder(folder)) {
        // The new file is in place and is what every reader now finds: the
        // write is done, and the caller goes on as after any write (a win
        // recorded lets the saved game it finished go). Only its name may not
        // survive a power cut (the old file would be back, whole): a warning.
        err = errno;
        std::printf("WriteFileAtomic: \"%s\" written but its folder cannot be synced: %s\n", path.c_str(),
                    std::strerror(err));
        WarnUnsyncedWrite(path, err);
    }
    return true;
}

void SetFileSyncForTests(FileSyncCall call) { g_fileSync = call; }

int SkipFileSync(int) { return 0; }

void ForgetUnsyncedWriteWarningsForTests() {
    UnsyncedWrites& writes = TheUnsyncedWrites();
    std::lock_guard<std::mutex> guard(writes.lock);
    writes.told.clear();
}

bool RemoveFile(const std::string& path) {
    return !path.empty() && !IsFenced(path) && ::remove(path.c_str()) == 0;
}

bool RemoveTree(const std::string& path) {
    struct stat st;
    if (path.empty() || IsFenced(path)) return false;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return ::unlink(path.c_str()) == 0;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return false;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& name : names) {
        if (!RemoveTree(path + "/" + name)) return false;
    }
    return ::rmdir(path.c_str()) == 0;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.data());
        if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

bool ChangeDirectory(const std::string& path) {
    return !path.empty() && ::chdir(path.c_str()) == 0;
}

namespace {

// The per-user data folder, and the home folder it lies in when it comes
// from HOME ("" when it comes from XDG_DATA_HOME).
struct Documents {
    std::string folder;
    std::string home;
};

Documents FindDocuments() {
    auto trimmed = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    // Relative values count as unset: they would lead into whatever folder
    // the game is started from (its own data folder).
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return {trimmed(xdg), ""};
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    std::string h = trimmed(home);
    return {(h == "/" ? std::string() : h) + "/.local/share", h};
}

}  // namespace

std::string DocumentsFolder() { return FindDocuments().folder; }

std::string DocumentsFolderProblem() {
    const Documents found = FindDocuments();
    if (found.folder.empty()) {
        const char* home = std::getenv("HOME");
        if (home && home[0])
            return std::string("neither XDG_DATA_HOME nor HOME is an absolute path (HOME is \"") + home + "\")";
        return "neither XDG_DATA_HOME nor HOME is set";
    }
    if (!found.home.empty() && !IsDirectory(found.home)) {
        struct stat st;
        const bool there = ::stat(found.home.c_str(), &st) == 0;
        return "the home folder " + found.home + " (HOME) " + (there ? "is not a folder" : "does not exist");
    }
    return std::string();
}

bool MakeDocumentsFolder() {
    const Documents found = FindDocuments();
    if (found.folder.empty()) return false;
    // The levels below the home folder; the home folder itself is never made.
    const size_t from = found.home.empty() ? 1 : (found.home == "/" ? 1 : found.home.size() + 1);
    if (!found.home.empty() && !IsDirectory(found.home)) return false;
    for (size_t at = found.folder.find('/', from); at != std::string::npos; at = found.folder.find('/', at + 1))
        MakePrivateDirectory(found.folder.substr(0, at));
    return MakePrivateDirectory(found.folder);
}

}  // namespace platform
