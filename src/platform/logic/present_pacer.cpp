#include "platform/logic/present_pacer.h"

#include <algorithm>

namespace platform {

namespace {

// Presents of a swap that waits for the display: n intervals between them
// see the refresh count advance at least n - kQueuedFrames times (the swap
// may return before its frame is shown while earlier frames are queued;
// drivers let the game run up to three frames ahead). More presents than
// that, and the swap does not wait.
constexpr int64_t kQueuedFrames = 3;

int64_t PeriodOf(int refreshHz) {
    return 1000000 / (refreshHz > 0 ? refreshHz : PresentPacer::kDefaultRefreshHz);
}

}  // namespace

PresentPacer::PresentPacer(int refreshHz, bool counted) { ModeSet(refreshHz, counted); }

void PresentPacer::ModeSet(int refreshHz, bool counted) {
    periodUs_ = PeriodOf(refreshHz);
    counted_ = counted;
    paced_ = !counted;
    watched_ = 0;
}

int64_t PresentPacer::WaitAfterSwap(int64_t endUs, std::optional<int64_t> refreshes) {
    const int64_t elapsed = endUs - lastUs_;  // since the previous present
    const bool follows = anyPresent_ && elapsed >= 0;  // a clock that went back tells nothing
    if (!paced_) {
        if (!follows || !refreshes) {
            watched_ = 0;  // no run to judge across
        }
        if (refreshes) {
            Watch(*refreshes);
            if (OutrunTheRefreshes()) paced_ = true;
        }
    }
    int64_t wait = 0;
    if (paced_ && follows && elapsed < periodUs_) wait = periodUs_ - elapsed;
    lastUs_ = endUs + wait;
    anyPresent_ = true;
    return wait;
}

void PresentPacer::Watch(int64_t refreshes) {
    const int size = static_cast<int>(refreshes_.size());
    // A count that went back (the window moved to another monitor's
    // counter) starts a new run.
    if (watched_ > 0 && refreshes < refreshes_[newest_]) watched_ = 0;
    newest_ = (newest_ + 1) % size;
    refreshes_[newest_] = refreshes;
    watched_ = std::min(watched_ + 1, size);
}

bool PresentPacer::OutrunTheRefreshes() const {
    const int size = static_cast<int>(refreshes_.size());
    const int64_t newest = refreshes_[newest_];
    for (int n = 1; n < watched_; ++n) {
        const int64_t advanced = newest - refreshes_[(newest_ - n + size) % size];
        if (n - advanced > kQueuedFrames) return true;
    }
    return false;
}

}  // namespace platform
