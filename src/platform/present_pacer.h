#pragma once
#include <cstdint>

// Presentation at most once per refresh period. The game asks for vertical
// sync; where the driver does not honour it (software OpenGL, a virtual
// display, some desktops) a swap returns at once and the main loop would draw
// as fast as the processor allows. The pacer tells how long to wait after a
// swap so that presents are at least one refresh period apart. Where the swap
// waits for the display itself, the display sets the beat and the pacer never
// adds a wait: an extra sleep there would make the next swap miss refreshes.
namespace platform {

class PresentPacer {
public:
    static constexpr int kDefaultRefreshHz = 60;  // when the display's rate is unknown

    // refreshHz: the display's refresh rate; 0 or less when it is unknown.
    explicit PresentPacer(int refreshHz = 0);
    void SetRefreshHz(int refreshHz);

    // A swap was called at startUs and returned at endUs (microseconds of one
    // monotonic clock, drawing already finished at startUs): the microseconds
    // to wait before the present returns (0 for none).
    int64_t WaitAfterSwap(int64_t startUs, int64_t endUs);

private:
    int64_t periodUs_;
    int64_t lastUs_ = 0;  // when the previous present returned
    bool any_ = false;
};

}  // namespace platform
