#pragma once
// Tests of readers that must never wait on a FIFO (or any file that is not a
// regular file): the reader runs on a thread of its own, and a reader stuck
// in the FIFO is released again, so that such a test fails instead of hanging.
#include <functional>
#include <string>

namespace testsupport {

// Makes a FIFO at the path; nothing writes to it.
void MakeFifo(const std::string& path);

// Runs fn on a thread of its own and waits for it. True when it returned by
// itself within `seconds`; otherwise it waits on the FIFO: the FIFO is given
// a writer that closes at once, which ends that wait, and the result is false.
bool ReturnsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& fn,
                             int seconds = 20);

}  // namespace testsupport
