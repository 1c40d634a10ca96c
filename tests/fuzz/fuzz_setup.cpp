#include "fuzz_setup.h"

#include "platform/fakes/file_sync_for_tests.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fuzz {
namespace {

// The folder the harness was started in: as a directory to go back to, and
// as the absolute path that libFuzzer's relative paths are taken from.
int StartFolderFd() {
    static const int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) std::abort();
    return fd;
}

std::string StartFolderPath() {
    static const std::string path = [] {
        StartFolderFd();
        std::string p = std::filesystem::current_path().string();
        if (p.back() != '/') p += '/';
        return p;
    }();
    return path;
}

// A finding ends the harness with _Exit, past the exit handlers: a child
// process waits for the harness's end of a pipe to close, however it closes,
// and then removes the folder.
void RemoveWhenTheHarnessEnds(const std::string& folder) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
    const pid_t pid = fork();
    if (pid < 0) std::abort();
    if (pid == 0) {
        // Only calls that are safe in the child of a process with threads.
        close(ends[1]);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0)
            for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
        char byte;
        for (;;) {
            const ssize_t n = read(ends[0], &byte, 1);
            if (n == 0 || (n < 0 && errno != EINTR)) break;
        }
        execl("/bin/rm", "rm", "-rf", "--", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[0]);  // the write end stays open (and closes on exec) to the end
}

std::string MakeFolder() {
    StartFolderPath();
    std::string pattern = (std::filesystem::temp_directory_path() / "jigsaw-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    RemoveWhenTheHarnessEnds(pattern);
    std::filesystem::create_directories(pattern + "/xdg");
    setenv("XDG_DATA_HOME", (pattern + "/xdg").c_str(), 1);
    return pattern + "/";
}

}  // namespace

const std::string& Folder() {
    // Made once and kept to the end: the clean-up at exit still reads it.
    static const std::string* folder = [] {
        auto* f = new std::string(MakeFolder());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
        });
        return f;
    }();
    return *folder;
}

std::string WriteInput(const std::string& path, const uint8_t* data, size_t size) {
    const std::string full = path.empty() || path[0] != '/' ? Folder() + path : path;
    FILE* f = std::fopen(full.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return full;
}

InFolder::InFolder() {
    StartFolderFd();
    if (chdir(Folder().c_str()) != 0) std::abort();
}

InFolder::~InFolder() {
    if (fchdir(StartFolderFd()) != 0) std::abort();
}

}  // namespace fuzz

// libFuzzer reads its flags after this. A finding is written while a reader
// may have the harness's folder as its working directory: the artifact paths
// are made absolute (the artifact prefix the starting folder when none is
// given), so the finding lands where the output names it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The game's files written under the harness's folder are thrown away
    // with it: syncing each to the disk would take most of every input's time.
    platform::SetFileSyncForTests(platform::SkipFileSync);
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    const std::string prefixFlag = "-artifact_prefix=";
    bool prefixed = false;
    bool flags = true;  // what follows -ignore_remaining_args=1 is not libFuzzer's
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        for (const std::string& flag : {prefixFlag, std::string("-exact_artifact_path=")}) {
            if (!flags || arg.rfind(flag, 0) != 0) continue;
            const std::string path = arg.substr(flag.size());
            if (flag == prefixFlag) {
                prefixed = true;
            } else if (path.empty()) {
                continue;
            }
            if (path.empty() || path[0] != '/') arg = flag + fuzz::StartFolderPath() + path;
        }
        if (arg == "-ignore_remaining_args=1") flags = false;
        args.push_back(arg);
    }
    if (!prefixed) args.insert(args.begin() + 1, prefixFlag + fuzz::StartFolderPath());
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}
