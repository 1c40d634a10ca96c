#pragma once
#include <cstdint>
#include <functional>
#include <optional>

// What the game is told about the input focus. The window keeps the state it
// last told the game and tells every change against that state, so each
// "lost" is followed by a "gained" once the focus comes back, whatever the
// window system's own messages dedupe. A window that has never held the
// focus (a desktop that does not focus new windows, another program kept in
// front) is never told that it lost it.
//
// Focus messages that arrive right after a video-mode switch come from the
// switch itself (the window is made again) and are dropped; once that time is
// over the window system is asked who really holds the focus, and a
// difference is told once.
namespace platform {

class FocusTracker {
public:
    static constexpr uint32_t kSettleMs = 500;
    // How often the window system is asked while its messages would not tell
    // the next change the game must hear (see Check).
    static constexpr uint32_t kPollMs = 200;

    // Who holds the input focus by the window system's own account: true our
    // window (or a window manager's frame around it), false another
    // program's; empty when no window holds it or the window system cannot
    // tell (nothing is told then).
    using RealFocus = std::function<std::optional<bool>()>;

    explicit FocusTracker(uint32_t settleMs = kSettleMs, uint32_t pollMs = kPollMs)
        : settleMs_(settleMs), pollMs_(pollMs) {}

    // A mode switch happened at nowMs (milliseconds, wrapping).
    void ModeSwitched(uint32_t nowMs);

    // A focus message (gained or lost) from the window system at nowMs: +1
    // (tell the game it gained the focus), -1 (lost) or 0 (nothing to tell).
    // Dropped while a switch settles; else the window system is asked, and
    // its answer decides.
    int Message(bool gained, uint32_t nowMs, const RealFocus& realFocus);

    // Called when the window has no more messages. messagesSayFocused: the
    // focus as the window system's messages left it (they only report a
    // change against that). The window system is asked once the settle time
    // after a switch is over, and then every kPollMs while its messages would
    // miss the next change: while they say focused and the game was told
    // lost (or the window never had the focus yet), or the other way round.
    // +1, -1 or 0 as Message.
    int Check(uint32_t nowMs, bool messagesSayFocused, const RealFocus& realFocus);

private:
    bool Settling(uint32_t nowMs) const { return switched_ && nowMs - switchedAt_ < settleMs_; }
    // The focus is (true) or is not (false) ours: what to tell.
    int Found(bool focused);

    uint32_t settleMs_;
    uint32_t pollMs_;
    bool switched_ = false;
    uint32_t switchedAt_ = 0;
    bool checkPending_ = false;
    uint32_t askedAt_ = 0;
    bool told_ = true;   // the game starts as if it had the focus
    bool had_ = false;   // the window has held the focus
};

}  // namespace platform
