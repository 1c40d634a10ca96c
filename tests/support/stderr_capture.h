#pragma once
// Standard error captured for a test: the process's descriptor 2 goes into a
// pipe while one of these lives, so what the game writes there by any means
// (stdio, iostreams, write(2), a forked child) is caught. A pipe, not a file:
// a file-size limit set meanwhile (ulimit -f) binds regular files only, so it
// cuts the game's own files, never what the game says about them. No thread
// reads it meanwhile (a fork beside a running thread can leave the child
// stuck on a lock that thread held): the pipe holds 1 MiB, far more than any
// test's messages, and a writer is never blocked by it.
#include <cstddef>
#include <string>

namespace testsupport {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Gives standard error back and returns all that was written to it
    // meanwhile; a later call returns the same text. Called once every
    // forked child that writes there has ended (RunInChild waits for its
    // child): what a writer still running writes later is not caught. Ends in
    // a line that says so when the pipe was filled and later text lost.
    std::string Take();

private:
    int readEnd_ = -1;
    int savedStderr_ = -1;
    std::size_t capacity_ = 0;
    std::string text_;
};

}  // namespace testsupport
