#include "platform/present_pacer.h"

namespace platform {

namespace {

// A swap this close to a whole period after the previous present is vertical
// sync at work (a display a little faster than the rate assumed): no wait, so
// the presents stay on the display's own beat.
constexpr int64_t kToleranceUs = 1000;

// A swap that held the caller this share of a period or more waited for the
// display (a swap that does not wait only hands the finished frame over).
constexpr int64_t kSwapWaitShare = 4;  // a quarter of a period

int64_t PeriodOf(int refreshHz) {
    return 1000000 / (refreshHz > 0 ? refreshHz : PresentPacer::kDefaultRefreshHz);
}

}  // namespace

PresentPacer::PresentPacer(int refreshHz) : periodUs_(PeriodOf(refreshHz)) {}

void PresentPacer::SetRefreshHz(int refreshHz) { periodUs_ = PeriodOf(refreshHz); }

bool PresentPacer::FinishBeforeSwap() const {
    return !swapWaits_ || untimed_ >= kPresentsBetweenChecks;
}

int64_t PresentPacer::WaitAfterSwap(int64_t startUs, int64_t endUs) {
    if (FinishBeforeSwap()) {
        swapWaits_ = endUs - startUs >= periodUs_ / kSwapWaitShare;
        untimed_ = 0;
    } else {
        ++untimed_;
    }
    const int64_t elapsed = endUs - lastUs_;
    if (!swapWaits_ && any_ && elapsed >= 0 && elapsed < periodUs_ - kToleranceUs) {
        const int64_t wait = periodUs_ - elapsed;
        lastUs_ = endUs + wait;
        return wait;
    }
    any_ = true;
    lastUs_ = endUs;
    return 0;
}

}  // namespace platform
