#pragma once
#include <cstdint>
#include <optional>

#include "platform/logic/screen_rect.h"

// Where the game's window goes once the window manager has put its frame
// around it. The frame's size is known only after the manager framed the
// window (late, or never on a bare X server), and managers differ in how
// they read a request to move a framed window: the window is placed with
// the frame it has, and moved again while it is not where it belongs.
// Only a place that has stayed the same over a check counts: a manager
// moves the window on its own for a while (an iconify animation, the place
// it puts back on leaving full screen), and a manager held up answers
// late. A move is never asked further from where the window belongs than
// the frame's own size, however the manager read the moves before.
// Nothing here waits: the game hands in what X tells at each pass.
namespace platform {

// The frame around the window on each side, in pixels.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

struct ScreenPoint {
    int x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The corner of a w x h window whose frame is centred on the area (as
// CentredCorner centres a window without one).
ScreenPoint CentredWithFrame(const ScreenRect& area, int w, int h, const FrameExtents& frame);

class WindowFramePlacer {
public:
    enum class Place {
        Centred,     // the window with its frame centred on the area
        AtTheCorner  // the window (not its frame) at the area's corner
    };
    // How often what X tells is looked at, how long the window settles at
    // its place before it is left alone, how long after a mode set it is
    // looked after at all, and how often it is moved in that time.
    static constexpr int64_t kCheckMs = 100;
    static constexpr int64_t kSettledMs = 1000;
    static constexpr int64_t kLookAfterMs = 30000;
    static constexpr int kMostMoves = 4;

    // A mode was set at nowMs: the w x h window belongs at `place` on the
    // area; the frame's corner was asked to go to `asked`, the frame taken
    // for `assumed`.
    void ModeSet(int64_t nowMs, const ScreenRect& area, int w, int h, Place place, ScreenPoint asked,
                 const FrameExtents& assumed);
    // Whether X is to be read at this pass.
    bool Due(int64_t nowMs) const;
    // What X tells now: the frame, once the manager has framed the window
    // and while it shows it (empty otherwise), and where the window (not
    // its frame) lies. A corner to move the frame to when the window has
    // settled where it does not belong.
    std::optional<ScreenPoint> Check(int64_t nowMs, const std::optional<FrameExtents>& frame,
                                     ScreenPoint window);

    // Where the window (not its frame) belongs with that frame.
    ScreenPoint Wanted(const FrameExtents& frame) const;

private:
    struct Seen {
        FrameExtents frame;
        ScreenPoint window;
        bool operator==(const Seen&) const = default;
    };
    bool active_ = false;
    int64_t until_ = 0, nextCheck_ = 0, sameSince_ = 0;
    ScreenRect area_;
    int w_ = 0, h_ = 0;
    Place place_ = Place::Centred;
    ScreenPoint asked_;
    FrameExtents askedWith_;  // the frame the last request was made for
    int moves_ = 0;
    std::optional<Seen> last_;
    // What X told when the last move was asked: the manager has answered
    // once that changed.
    std::optional<Seen> atMove_;
};

}  // namespace platform
