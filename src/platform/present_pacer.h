#pragma once
#include <cstdint>

// Presentation at most once per refresh period. The game asks for vertical
// sync; where the driver does not honour it (software OpenGL, a virtual
// display, some desktops) a swap returns at once and the main loop would draw
// as fast as the processor allows. The pacer tells how long to wait after a
// swap so that swaps are at least one refresh period apart; where vertical
// sync works the swaps are that far apart already and it never waits.
namespace platform {

class PresentPacer {
public:
    static constexpr int kDefaultRefreshHz = 60;  // when the desktop's rate is unknown

    explicit PresentPacer(int refreshHz = kDefaultRefreshHz);

    // A swap returned at nowUs (microseconds of a monotonic clock): the
    // microseconds to wait before the present returns (0 for none).
    int64_t WaitAfterSwap(int64_t nowUs);

    int64_t PeriodUs() const { return periodUs_; }

private:
    int64_t periodUs_;
    int64_t lastUs_ = 0;  // when the previous present returned
    bool any_ = false;
};

}  // namespace platform
