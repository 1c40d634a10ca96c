#pragma once
#include <cstdint>
#include <functional>
#include <optional>

// Focus messages that arrive right after a video-mode switch come from the
// switch itself (the window is made again) and are dropped. A real focus
// change in that time would be lost with them, so once the time is over the
// window system is asked who really holds the input focus, and a difference
// from what the game was last told is told once.
namespace platform {

class FocusSettle {
public:
    static constexpr uint32_t kSettleMs = 500;

    // Who holds the input focus by the window system's own account: true our
    // window, false another program's; empty when no window holds it or the
    // window system cannot tell (nothing is told then).
    using RealFocus = std::function<std::optional<bool>()>;

    explicit FocusSettle(uint32_t settleMs = kSettleMs) : settleMs_(settleMs) {}

    // A mode switch happened at nowMs (milliseconds, wrapping).
    void ModeSwitched(uint32_t nowMs);
    // A focus message (gained or lost) from the window system at nowMs: true
    // when it goes on to the game.
    bool Deliver(bool gained, uint32_t nowMs);
    // Called when the window has no more messages: +1 (gained) or -1 (lost)
    // when the settle time after the last switch is over and the real focus
    // differs from what the game was last told; else 0. The real focus is
    // asked once per switch, when its settle time is over, never before.
    int Check(uint32_t nowMs, const RealFocus& realFocus);

private:
    bool Settling(uint32_t nowMs) const { return nowMs - switchedAt_ < settleMs_; }

    uint32_t settleMs_;
    uint32_t switchedAt_ = 0;
    bool checkPending_ = false;
    bool told_ = true;  // the game starts as if it had the focus
};

}  // namespace platform
