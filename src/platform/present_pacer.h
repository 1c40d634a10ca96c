#pragma once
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
// timed, but the presents are watched: while they come a period apart the
// display sets the beat; one that comes clearly sooner shows that the swap
// does not wait after all (the timed swap was only held up, by a busy machine
// or the scheduler), and the pacing is on again from that present. A display
// of unknown rate is taken as 60 Hz for this too: a faster one is held near
// 60 presents a second, even where its swap waits.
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
    bool FinishBeforeSwap() const { return !swapWaits_; }

    // A swap was called at startUs and returned at endUs (microseconds of one
    // monotonic clock; the drawing finished before startUs when
    // FinishBeforeSwap said so): the microseconds to wait before the present
    // returns (0 for none).
    int64_t WaitAfterSwap(int64_t startUs, int64_t endUs);

private:
    int64_t periodUs_;
    int64_t lastUs_ = 0;    // when the previous present returned
    int64_t beforeUs_ = 0;  // when the one before it returned
    int presents_ = 0;      // presents so far, counted up to 2
    bool swapWaits_ = false;  // the swap was found to wait for the display
};

}  // namespace platform
