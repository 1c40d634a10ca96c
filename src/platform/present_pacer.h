#pragma once
#include <array>
#include <cstdint>

// Presentation at most once per refresh period. The game asks for vertical
// sync; where the driver does not honour it (software OpenGL, a virtual
// display, a driver told not to wait, some desktops) a swap returns at once
// and the main loop would draw as fast as the processor allows. The pacer
// tells how long to wait after a swap so that presents are at least one
// refresh period apart. Where the swap waits for the display itself, the
// display sets the beat and the pacer never adds a wait: an extra sleep there
// would make the next swap miss refreshes.
//
// Whether a swap waits is found by timing it alone, whatever swap interval
// the driver reports. Once a swap is found to wait, the swaps are no longer
// timed, but the presents are watched. A swap that waits for the display
// never returns twice between two refreshes, so presents that wait cannot
// come, over a run of them, faster than the display's period. When the last
// presents (up to a few dozen) do, the rate in use is not the display's, or
// the swap does not wait after all (the timed one was only held up, by a busy
// machine or the scheduler): the next swaps are timed again, and paced
// meanwhile. If they wait, the display is faster than the rate told (unknown,
// changed, or another monitor): the beat the presents showed becomes the
// period (checked again now and then, as it was measured, not told). If
// they do not, the pacing is on again at the rate told. Never one present
// alone decides: a swap that waits and returns late makes the next present
// seem early.
namespace platform {

class PresentPacer {
public:
    static constexpr int kDefaultRefreshHz = 60;  // when the display's rate is unknown

    // refreshHz: the display's refresh rate; 0 or less when it is unknown.
    explicit PresentPacer(int refreshHz = 0);

    // The window's mode was set, on a display of this rate (0 or less when
    // unknown). The next swap is timed again: full screen can change whether
    // the desktop waits for the display.
    void ModeSet(int refreshHz);

    // Whether the drawing is to be finished before the next swap. A swap is
    // timed only when the drawing was finished first (a software driver draws
    // inside the swap otherwise); where the swap waits for the display there
    // is nothing to time, and the finish would only cost a stall.
    bool FinishBeforeSwap() const { return !swapWaits_ || checksLeft_ > 0; }

    // A swap was called at startUs and returned at endUs (microseconds of one
    // monotonic clock; the drawing finished before startUs when
    // FinishBeforeSwap said so): the microseconds to wait before the present
    // returns (0 for none).
    int64_t WaitAfterSwap(int64_t startUs, int64_t endUs);

private:
    static constexpr int kWatched = 32;  // intervals between presents watched

    void TimedSwap(int64_t tookUs);
    void StartCheck(int64_t beatUs);
    void Watch(int64_t presentUs);
    void ForgetPresents() { watched_ = 0; }
    bool FasterThanThePeriod() const;
    int64_t Watched(int back) const;  // the present `back` presents before the newest

    int64_t toldPeriodUs_;   // from the rate told
    int64_t periodUs_;       // in use
    int64_t lastUs_ = 0;     // when the previous present returned
    bool anyPresent_ = false;
    bool swapWaits_ = false;  // the swap was found to wait for the display
    int checksLeft_ = 0;      // swaps still to be timed to tell whether the swap waits
    int checkWaits_ = 0;      // of those timed so far, the ones that waited
    int64_t beatUs_ = 0;      // the mean time between the presents that began the check
    int sinceCheck_ = 0;      // presents since a measured period was found
    std::array<int64_t, kWatched + 1> presents_{};  // the newest presents, a ring
    int newest_ = 0;
    int watched_ = 0;  // presents in the ring
};

}  // namespace platform
