#include "support/stderr_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace testsupport {

namespace {
constexpr int kPipeBytes = 1 << 20;
}

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("standard error capture: no pipe");
    readEnd_ = fds[0];
    ::fcntl(fds[1], F_SETPIPE_SZ, kPipeBytes);  // where refused, the pipe keeps its own size
    const int capacity = ::fcntl(fds[1], F_GETPIPE_SZ);
    capacity_ = capacity > 0 ? static_cast<std::size_t>(capacity) : 0;
    // A full pipe fails a write instead of stopping the writer for good.
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    ::fcntl(readEnd_, F_SETFL, O_NONBLOCK);
    savedStderr_ = ::dup(2);
    if (savedStderr_ < 0 || ::dup2(fds[1], 2) < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        if (savedStderr_ >= 0) ::close(savedStderr_);
        throw std::runtime_error("standard error capture: cannot redirect");
    }
    ::close(fds[1]);
}

StderrCapture::~StderrCapture() { Take(); }

std::string StderrCapture::Take() {
    if (savedStderr_ >= 0) {
        std::fflush(stderr);
        ::dup2(savedStderr_, 2);
        ::close(savedStderr_);
        savedStderr_ = -1;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(readEnd_, buffer, sizeof buffer);
            if (n > 0) text_.append(buffer, static_cast<size_t>(n));
            else if (n < 0 && errno == EINTR) continue;
            else break;  // all read, or nothing more there now
        }
        ::close(readEnd_);
        readEnd_ = -1;
        if (capacity_ > 0 && text_.size() >= capacity_) {
            text_ += "\n[standard error capture: the pipe was full, later text is lost]\n";
            // A failed write marks the streams: they write again from here.
            std::clearerr(stderr);
            std::cerr.clear();
        }
    }
    return text_;
}

}  // namespace testsupport
