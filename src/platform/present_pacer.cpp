#include "platform/present_pacer.h"

namespace platform {

namespace {

// A swap this close to a whole period after the previous one is vertical sync
// at work (a display a little faster than the rate assumed): no wait, so the
// presents stay on the display's own beat.
constexpr int64_t kToleranceUs = 1000;

}  // namespace

PresentPacer::PresentPacer(int refreshHz)
    : periodUs_(1000000 / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)) {}

int64_t PresentPacer::WaitAfterSwap(int64_t nowUs) {
    const int64_t elapsed = nowUs - lastUs_;
    if (any_ && elapsed >= 0 && elapsed < periodUs_ - kToleranceUs) {
        const int64_t wait = periodUs_ - elapsed;
        lastUs_ = nowUs + wait;
        return wait;
    }
    any_ = true;
    lastUs_ = nowUs;
    return 0;
}

}  // namespace platform
