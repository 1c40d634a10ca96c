#include "platform/logic/window_frame_placer.h"

#include <algorithm>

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
    atMove_.reset();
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
    if (!frame) {
        // Not framed yet, or not shown (iconified): nothing seen settles.
        last_.reset();
        return std::nullopt;
    }
    const Seen seen{*frame, window};
    if (!last_ || !(*last_ == seen)) {
        // Still moving (or first seen): judged at the next check.
        last_ = seen;
        sameSince_ = nowMs;
        return std::nullopt;
    }
    const ScreenPoint wanted = Wanted(*frame);
    if (window == wanted) {
        // Where it belongs, and the manager has done with it: a move of the
        // player's own from now on is theirs.
        if (nowMs - sameSince_ >= kSettledMs) active_ = false;
        return std::nullopt;
    }
    // Moved again only once the manager has answered the last move (what X
    // tells changed since): a manager that is held up is not sent move after
    // move.
    if (moves_ >= kMostMoves || (atMove_ && *atMove_ == seen)) return std::nullopt;
    // As the window's gravity says, the frame's corner goes where the frame
    // belongs.
    const ScreenPoint byGravity{wanted.x - frame->left, wanted.y - frame->top};
    ScreenPoint corner = byGravity;
    if (*frame == askedWith_) {
        // The manager read the last request, made for this frame, its own
        // way: moved by what it is still off, but never further from the
        // gravity's corner than the frame is wide or high (a place seen
        // while the manager moved the window on its own says nothing of how
        // it reads a request).
        const int dx = frame->left + frame->right, dy = frame->top + frame->bottom;
        corner = {std::clamp(asked_.x + wanted.x - window.x, byGravity.x - dx, byGravity.x + dx),
                  std::clamp(asked_.y + wanted.y - window.y, byGravity.y - dy, byGravity.y + dy)};
    }
    ++moves_;
    asked_ = corner;
    askedWith_ = *frame;
    atMove_ = seen;
    return corner;
}

}  // namespace platform
