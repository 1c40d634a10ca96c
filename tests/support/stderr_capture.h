#pragma once
// Standard error captured for a test: the process's descriptor 2 goes into a
// pipe while one of these lives, so what the game writes there by any means
// (stdio, iostreams, write(2), a forked child) is caught. A pipe, not a file:
// a file-size limit set meanwhile (ulimit -f) binds regular files only, so it
// cuts the game's own files, never what the game says about them.
#include <string>
#include <thread>

namespace testsupport {

class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Gives standard error back and returns all that was written to it
    // meanwhile; a later call returns the same text. It waits until every
    // holder of the pipe has let it go: a forked child, once it has ended.
    std::string Take();

private:
    int readEnd_ = -1;
    int savedStderr_ = -1;
    std::thread reader_;
    std::string text_;
};

}  // namespace testsupport
