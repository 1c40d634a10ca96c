#include "platform/logic/focus_tracker.h"

#include <algorithm>

namespace platform {

void FocusTracker::ModeSwitched(uint32_t nowMs) {
    switched_ = true;
    switchedAt_ = nowMs;
    checkPending_ = true;
    interval_ = pollMs_;
}

int FocusTracker::Decide(bool shown, std::optional<bool> real) {
    // No window holding the focus changes nothing: a window manager parks it
    // on its own window while it remakes ours, or while no program's window
    // is shown. Another program's window takes it from a window that had it.
    if (real) {
        if (*real) had_ = true;
        if (had_) away_ = !*real;
    }
    shownAtLast_ = shown;
    const bool focused = shown && !away_;
    if (focused == told_) return 0;
    told_ = focused;
    interval_ = pollMs_;
    return focused ? 1 : -1;
}

int FocusTracker::Ask(uint32_t nowMs, const RealFocus& realFocus) {
    checkPending_ = false;
    askedAt_ = nowMs;
    return Decide(true, realFocus ? realFocus() : std::nullopt);
}

void FocusTracker::Input() {
    // The next question at most kPollMs after the last one: at once when
    // that was as long ago.
    interval_ = pollMs_;
}

int FocusTracker::Message(uint32_t nowMs, bool shown, const RealFocus& realFocus) {
    if (Settling(nowMs)) return 0;
    interval_ = pollMs_;
    // The message only says that something changed: the window system's own
    // account decides (a window manager may park the focus on a window of
    // its own for a moment while it remakes ours, and a message of that is
    // no loss).
    if (!shown) {
        checkPending_ = false;
        return Decide(false, std::nullopt);
    }
    return Ask(nowMs, realFocus);
}

int FocusTracker::Check(uint32_t nowMs, bool messagesSayFocused, bool shown,
                        const RealFocus& realFocus) {
    if (Settling(nowMs)) return 0;
    if (!shown) {
        // Nothing to ask: hidden is lost, whoever holds the focus. Shown
        // again, the window system is asked at once.
        checkPending_ = false;
        return Decide(false, std::nullopt);
    }
    if (!checkPending_ && shownAtLast_) {
        // The messages tell the next change the game must hear by
        // themselves: nothing to ask.
        if (messagesSayFocused == (had_ && told_)) {
            interval_ = pollMs_;
            return 0;
        }
        if (nowMs - askedAt_ < interval_) return 0;
        interval_ = std::min(interval_ * 2, maxPollMs_);
    }
    return Ask(nowMs, realFocus);
}

}  // namespace platform
