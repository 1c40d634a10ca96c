#include "platform/focus_tracker.h"

namespace platform {

void FocusTracker::ModeSwitched(uint32_t nowMs) {
    switched_ = true;
    switchedAt_ = nowMs;
    checkPending_ = true;
}

int FocusTracker::Found(bool focused) {
    if (focused) {
        had_ = true;
        if (told_) return 0;
        told_ = true;
        return 1;
    }
    if (!told_ || !had_) return 0;
    told_ = false;
    return -1;
}

int FocusTracker::Message(bool /*gained*/, uint32_t nowMs, const RealFocus& realFocus) {
    if (Settling(nowMs)) return 0;
    checkPending_ = false;
    askedAt_ = nowMs;
    // The message only says that something changed: the window system's own
    // account decides (a window manager may park the focus on a window of
    // its own for a moment while it remakes ours, and a message of that is
    // no loss).
    const std::optional<bool> real = realFocus ? realFocus() : std::nullopt;
    return real ? Found(*real) : 0;
}

int FocusTracker::Check(uint32_t nowMs, bool messagesSayFocused, const RealFocus& realFocus) {
    if (Settling(nowMs)) return 0;
    if (!checkPending_) {
        // The messages tell the next change the game must hear by
        // themselves: nothing to ask.
        if (messagesSayFocused == (had_ && told_)) return 0;
        if (nowMs - askedAt_ < pollMs_) return 0;
    }
    checkPending_ = false;
    askedAt_ = nowMs;
    const std::optional<bool> real = realFocus ? realFocus() : std::nullopt;
    return real ? Found(*real) : 0;
}

}  // namespace platform
