#include "platform/present_pacer.h"

#include <algorithm>

namespace platform {

namespace {

// A swap this close to a whole period after the previous present is vertical
// sync at work (a display a little faster than the rate assumed): no wait, so
// the presents stay on the display's own beat.
constexpr int64_t kToleranceUs = 1000;

// A swap that held the caller this share of a period or more waited for the
// display (a swap that does not wait only hands the finished frame over).
constexpr int64_t kSwapWaitShare = 4;  // a quarter of a period

// Presents that wait for a display of period P: n intervals between them
// span more than (n - 1) P, however late any of them returned. Spans shorter
// than that by this share of it show the period is not the display's (the
// share leaves room for a display a little faster than its rounded rate).
constexpr int64_t kFasterShare = 32;

// Swaps timed to tell whether the swap waits, once the presents came faster
// than the period, and how many of them must have waited: a swap that waits
// for a display returns at its next refresh, after anything from nothing to
// a whole period, and swaps held up by a busy machine must not be taken for
// a display.
constexpr int kCheckSwaps = 12;
constexpr int kCheckWaitsNeeded = 4;

// A period measured rather than told is checked again after this many
// presents: were the swaps that seemed to wait only held up, the pacing
// comes back.
constexpr int kMeasuredCheckPresents = 1024;

int64_t PeriodOf(int refreshHz) {
    return 1000000 / (refreshHz > 0 ? refreshHz : PresentPacer::kDefaultRefreshHz);
}

}  // namespace

PresentPacer::PresentPacer(int refreshHz)
    : toldPeriodUs_(PeriodOf(refreshHz)), periodUs_(toldPeriodUs_) {}

void PresentPacer::ModeSet(int refreshHz) {
    toldPeriodUs_ = PeriodOf(refreshHz);
    periodUs_ = toldPeriodUs_;
    swapWaits_ = false;
    checksLeft_ = 0;
    sinceCheck_ = 0;
    ForgetPresents();
}

void PresentPacer::StartCheck(int64_t beatUs) {
    beatUs_ = beatUs;
    checksLeft_ = kCheckSwaps;
    checkWaits_ = 0;
}

void PresentPacer::TimedSwap(int64_t tookUs) {
    if (checksLeft_ == 0) {
        const bool waited = tookUs >= periodUs_ / kSwapWaitShare;
        // Paced so far: one swap that waits turns the pacing off, and the
        // presents that follow are watched.
        if (waited) {
            swapWaits_ = true;
            ForgetPresents();
        }
        return;
    }
    // Against the beat the presents showed: a swap that waits for a display
    // of that beat or faster returns within it (one that held the caller
    // longer was held up), and mostly after a good share of it. A beat of
    // less than a quarter of the period told is no display's (frames drawn
    // without the game's frame cap, as while loading): no swap confirms it.
    if (beatUs_ >= toldPeriodUs_ / kSwapWaitShare && tookUs >= beatUs_ / kSwapWaitShare &&
        tookUs < beatUs_)
        ++checkWaits_;
    --checksLeft_;
    if (checkWaits_ >= kCheckWaitsNeeded) {
        // The display is faster than the rate in use: its beat is the period.
        swapWaits_ = true;
        periodUs_ = std::min(periodUs_, beatUs_);
        checksLeft_ = 0;
        sinceCheck_ = 0;
        ForgetPresents();
    } else if (checksLeft_ == 0) {
        // The swap does not wait: paced at the rate told.
        swapWaits_ = false;
        periodUs_ = toldPeriodUs_;
        ForgetPresents();
    }
}

int64_t PresentPacer::WaitAfterSwap(int64_t startUs, int64_t endUs) {
    if (FinishBeforeSwap()) TimedSwap(endUs - startUs);
    const bool paced = FinishBeforeSwap();  // paced while the swaps are timed
    const int64_t elapsed = endUs - lastUs_;  // since the previous present
    const bool follows = anyPresent_ && elapsed >= 0;  // a clock that went back tells nothing
    int64_t wait = 0;
    if (paced && follows && elapsed < periodUs_ - kToleranceUs) wait = periodUs_ - elapsed;
    if (!follows) ForgetPresents();
    lastUs_ = endUs + wait;
    anyPresent_ = true;
    Watch(lastUs_);
    if (swapWaits_ && checksLeft_ == 0) {
        if (FasterThanThePeriod())
            StartCheck((Watched(0) - Watched(watched_ - 1)) / (watched_ - 1));
        else if (periodUs_ != toldPeriodUs_ && ++sinceCheck_ >= kMeasuredCheckPresents)
            StartCheck(periodUs_);
    }
    return wait;
}

void PresentPacer::Watch(int64_t presentUs) {
    newest_ = (newest_ + 1) % static_cast<int>(presents_.size());
    presents_[newest_] = presentUs;
    watched_ = std::min(watched_ + 1, static_cast<int>(presents_.size()));
}

int64_t PresentPacer::Watched(int back) const {
    const int size = static_cast<int>(presents_.size());
    return presents_[(newest_ - back + size) % size];
}

bool PresentPacer::FasterThanThePeriod() const {
    for (int n = 2; n < watched_; ++n) {
        const int64_t span = Watched(0) - Watched(n);
        if (span * kFasterShare < (n - 1) * periodUs_ * (kFasterShare - 1)) return true;
    }
    return false;
}

}  // namespace platform
