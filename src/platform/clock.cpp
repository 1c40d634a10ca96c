/*
 * Each clock function reads the steady clock unless a ClockSource is installed; then every call
 * forwards to it. The pointer is atomic, so swapping the source and reading it never tear.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {

std::atomic<ClockSource*> gSource{nullptr};

int64_t SteadyMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

}  // namespace

void SetClockSource(ClockSource* source) { gSource.store(source); }

uint32_t NowMs() {
    if (ClockSource* source = gSource.load()) return source->NowMs();
    // The cast keeps the low 32 bits of the milliseconds, which is where the wrap-around comes
    // from.
    return static_cast<uint32_t>(static_cast<uint64_t>(SteadyMs()));
}

void SleepMs(uint32_t ms) {
    if (ClockSource* source = gSource.load()) return source->SleepMs(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SleepUntilMs(uint32_t dueMs) {
    if (ClockSource* source = gSource.load()) return source->SleepUntilMs(dueMs);
    const int64_t now = SteadyMs();
    // The modulo-2^32 difference read as signed counts wrapped times: now 0xFFFFFFF0 and due 0x10
    // give ahead 32.
    const int32_t ahead = static_cast<int32_t>(dueMs - static_cast<uint32_t>(static_cast<uint64_t>(now)));
    if (ahead <= 0) return;
    // NowMs() truncates the steady clock to whole milliseconds: the due
    // millisecond starts exactly here.
    std::this_thread::sleep_until(
        std::chrono::steady_clock::time_point(std::chrono::milliseconds(now + ahead)));
}

}  // namespace platform
