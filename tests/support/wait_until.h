#pragma once
// Waiting in a test for something another thread does, never for ever: a
// thread that failed must fail the test, not hang it until CTest's timeout.
#include <chrono>
#include <functional>

namespace testsupport {

// Asks `done` about every millisecond until it says yes or `limit` has
// passed. True when it said yes.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

}  // namespace testsupport
