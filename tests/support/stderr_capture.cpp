#include "support/stderr_capture.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace testsupport {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("standard error capture: no pipe");
    readEnd_ = fds[0];
    savedStderr_ = ::dup(2);
    if (savedStderr_ < 0 || ::dup2(fds[1], 2) < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        if (savedStderr_ >= 0) ::close(savedStderr_);
        throw std::runtime_error("standard error capture: cannot redirect");
    }
    ::close(fds[1]);
    // Read as it comes: a full pipe would stop the writer.
    reader_ = std::thread([this] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(readEnd_, buffer, sizeof buffer);
            if (n > 0) text_.append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR) break;
        }
    });
}

StderrCapture::~StderrCapture() { Take(); }

std::string StderrCapture::Take() {
    if (savedStderr_ >= 0) {
        std::fflush(stderr);
        ::dup2(savedStderr_, 2);  // our last write end goes: the reader sees the end
        ::close(savedStderr_);
        savedStderr_ = -1;
        reader_.join();
        ::close(readEnd_);
        readEnd_ = -1;
    }
    return text_;
}

}  // namespace testsupport
