#include "platform/logic/window_frame_placer.h"

namespace platform {

ScreenPoint CentredWithFrame(const ScreenRect& area, int w, int h, const FrameExtents& frame) {
    ScreenPoint corner;
    CentredCorner(area, w + frame.left + frame.right, h + frame.top + frame.bottom, &corner.x,
                  &corner.y);
    return {corner.x + frame.left, corner.y + frame.top};
}

void WindowFramePlacer::ModeSet(int64_t nowMs, const ScreenRect& area, int w, int h, Place place,
                                ScreenPoint asked, const FrameExtents& assumed) {
    active_ = true;
    until_ = nowMs + kLookAfterMs;
    nextCheck_ = nowMs;
    sameSince_ = nowMs;
    area_ = area;
    w_ = w;
    h_ = h;
    place_ = place;
    asked_ = asked;
    askedWith_ = assumed;
    moves_ = 0;
    last_.reset();
}

bool WindowFramePlacer::Due(int64_t nowMs) const {
    return active_ && nowMs >= nextCheck_;
}

ScreenPoint WindowFramePlacer::Wanted(const FrameExtents& frame) const {
    if (place_ == Place::AtTheCorner) return {area_.x, area_.y};
    return CentredWithFrame(area_, w_, h_, frame);
}

std::optional<ScreenPoint> WindowFramePlacer::Check(int64_t nowMs,
                                                    const std::optional<FrameExtents>& frame,
                                                    ScreenPoint window) {
    if (!active_ || nowMs < nextCheck_) return std::nullopt;
    if (nowMs >= until_) {
        active_ = false;
        return std::nullopt;
    }
    nextCheck_ = nowMs + kCheckMs;
    if (!frame) return std::nullopt;
    const Seen seen{*frame, window};
    const bool changed = !last_ || !(*last_ == seen);
    if (changed) {
        last_ = seen;
        sameSince_ = nowMs;
    }
    const ScreenPoint wanted = Wanted(*frame);
    if (window == wanted) {
        // Where it belongs, and the manager has done with it: a move of the
        // player's own from now on is theirs.
        if (nowMs - sameSince_ >= kSettledMs) active_ = false;
        return std::nullopt;
    }
    // Moved only when the manager has answered (what X tells changed): a
    // manager that is held up is not sent move after move.
    if (!changed || moves_ >= kMostMoves) return std::nullopt;
    ScreenPoint corner;
    if (!(*frame == askedWith_)) {
        // A frame the last request did not know: as the window's gravity
        // says, the frame's corner goes where the frame belongs.
        corner = {wanted.x - frame->left, wanted.y - frame->top};
    } else {
        // The manager read the last request its own way: moved by what it
        // is still off.
        corner = {asked_.x + wanted.x - window.x, asked_.y + wanted.y - window.y};
    }
    ++moves_;
    asked_ = corner;
    askedWith_ = *frame;
    return corner;
}

}  // namespace platform
