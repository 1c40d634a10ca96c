#pragma once
#include <array>
#include <cstdint>
#include <optional>

// Presentation at most once per refresh period. The game asks for vertical
// sync; where the swap does not wait for the display (software OpenGL, a
// virtual display, a driver told not to wait) it returns as soon as the frame
// is handed over and the main loop would present as fast as its own frame cap
// allows. The pacer tells how long to wait after a swap so that presents are
// at least one refresh period apart. Where the swap waits for the display,
// the display sets the beat and the pacer never adds a wait: an extra sleep
// there would make the next swap miss refreshes.
//
// How long a swap takes does not tell whether it waited: handing a full
// screen frame over takes milliseconds on a software driver, a busy machine
// holds swaps up, and behind the game's own frame cap a slow hand-over looks
// like a display's beat. Only the driver can tell, by the display's refresh
// count after each swap (where it counts refreshes at all):
// - A driver that counts refreshes: presents of a swap that waits never come
//   more than once per refresh, so over a run of them the count advances
//   nearly as often as the presents (a swap may return before its frame is
//   shown, a queued frame or two ahead). The swap is first taken to wait, so
//   a display of any rate, faster than told or not, shows up to the game's
//   own cap; once the presents clearly outrun the refreshes the swap does not
//   wait, and the presents are paced until the next mode set.
// - A driver that counts no refreshes has no display to wait for (a virtual
//   frame buffer, the software driver that draws into a plain X window): the
//   presents are always paced.
// The period is the display's rate as the driver or X tells it at the last
// mode set, 60 Hz when neither can tell.
namespace platform {

class PresentPacer {
public:
    static constexpr int kDefaultRefreshHz = 60;  // when the display's rate is unknown

    // refreshHz: the display's refresh rate, 0 or less when it is unknown;
    // counted: whether the driver tells the display's refresh count.
    explicit PresentPacer(int refreshHz = 0, bool counted = false);

    // The window's mode was set, on a display of this rate (0 or less when
    // unknown), with a driver that tells the refresh count or not. Whether
    // the swap waits is found out again: full screen can change it.
    void ModeSet(int refreshHz, bool counted);

    // A swap returned at endUs (microseconds of one monotonic clock), the
    // display's refresh count then as the driver told it (none where it does
    // not count or the reading failed): the microseconds to wait before the
    // present returns (0 for none).
    int64_t WaitAfterSwap(int64_t endUs, std::optional<int64_t> refreshes = std::nullopt);

    // Whether the presents are paced (the swap does not wait).
    bool Paced() const { return paced_; }

private:
    static constexpr int kWatched = 16;  // intervals between presents watched

    void Watch(int64_t refreshes);
    bool OutrunTheRefreshes() const;

    int64_t periodUs_;
    bool counted_ = false;
    bool paced_ = true;
    int64_t lastUs_ = 0;      // when the previous present returned
    bool anyPresent_ = false;
    std::array<int64_t, kWatched + 1> refreshes_{};  // counts at the newest presents, a ring
    int newest_ = 0;
    int watched_ = 0;  // presents in the ring
};

}  // namespace platform
