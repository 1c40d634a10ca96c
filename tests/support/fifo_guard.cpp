#include "support/fifo_guard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace testsupport {

void MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path);
}

bool ReturnsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& fn, int seconds) {
    std::atomic<bool> done{false};
    std::thread reader([&] {
        fn();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const bool returned = done;
    // Stuck: a writer that opens and closes at once lets every open return
    // and every read see the end of the file.
    while (!done) {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    return returned;
}

}  // namespace testsupport
