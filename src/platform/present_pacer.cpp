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

// A present this share of a period or more sooner than the display's beat did
// not wait for the display. Wider than the tolerance, as a swap that waits
// returns a little late now and then.
constexpr int64_t kSoonShare = 8;  // an eighth of a period

int64_t PeriodOf(int refreshHz) {
    return 1000000 / (refreshHz > 0 ? refreshHz : PresentPacer::kDefaultRefreshHz);
}

}  // namespace

PresentPacer::PresentPacer(int refreshHz) : periodUs_(PeriodOf(refreshHz)) {}

void PresentPacer::ModeSet(int refreshHz) {
    periodUs_ = PeriodOf(refreshHz);
    swapWaits_ = false;
}

int64_t PresentPacer::WaitAfterSwap(int64_t startUs, int64_t endUs) {
    const int64_t elapsed = endUs - lastUs_;  // since the previous present
    const bool follows = presents_ > 0 && elapsed >= 0;  // a clock that went back tells nothing
    if (FinishBeforeSwap()) {
        swapWaits_ = endUs - startUs >= periodUs_ / kSwapWaitShare;
    } else if (const int64_t soon = periodUs_ / kSoonShare;
               follows && elapsed < periodUs_ - soon &&
               (presents_ < 2 || endUs - beforeUs_ < 2 * periodUs_ - soon)) {
        // Clearly sooner than the display's beat, also counted from the
        // present before (a swap that waits and returned late makes the next
        // one seem early by as much): this swap did not wait, and the one that
        // seemed to was held up by something else. Paced from here on.
        swapWaits_ = false;
    }
    int64_t wait = 0;
    if (!swapWaits_ && follows && elapsed < periodUs_ - kToleranceUs) wait = periodUs_ - elapsed;
    beforeUs_ = lastUs_;
    lastUs_ = endUs + wait;
    if (presents_ < 2) ++presents_;
    return wait;
}

}  // namespace platform
