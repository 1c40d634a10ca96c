#pragma once
#include <cstdint>
#include <functional>
#include <optional>

// What the game is told about the input focus. The window keeps the state it
// last told the game and tells every change against that state, so each
// "lost" is followed by a "gained" once the focus comes back, whatever the
// window system's own messages dedupe. A window that has never held the
// focus (a desktop that does not focus new windows, another program kept in
// front) is never told that it lost it to another program.
//
// A window that is hidden (iconified or unmapped) has lost the focus,
// whoever the window system says holds it: with no other window a window
// manager parks the focus on a window of its own. Shown again, it has the
// focus back unless the focus was last seen on another program's window.
//
// Focus messages that arrive right after a video-mode switch come from the
// switch itself (the window is made again, hidden for a moment) and are
// dropped; once that time is over the window system is asked who really
// holds the focus, and a difference is told once.
namespace platform {

class FocusTracker {
public:
    static constexpr uint32_t kSettleMs = 500;
    // How often the window system is asked while its messages would not tell
    // the next change the game must hear (see Check): first after kPollMs,
    // then each time after twice as long, up to kMaxPollMs, so that a change
    // is told at most kMaxPollMs late. The player's input starts the rate
    // again (see Input).
    static constexpr uint32_t kPollMs = 200;
    static constexpr uint32_t kMaxPollMs = 500;

    // Who holds the input focus by the window system's own account: true our
    // window (or a window manager's frame around it), false another
    // program's; empty when no window holds it or the window system cannot
    // tell (a window manager's own window, where it parks the focus).
    using RealFocus = std::function<std::optional<bool>()>;

    explicit FocusTracker(uint32_t settleMs = kSettleMs, uint32_t pollMs = kPollMs,
                          uint32_t maxPollMs = kMaxPollMs)
        : settleMs_(settleMs), pollMs_(pollMs), maxPollMs_(maxPollMs), interval_(pollMs) {}

    // A mode switch happened at nowMs (milliseconds, wrapping).
    void ModeSwitched(uint32_t nowMs);

    // A focus message from the window system at nowMs (the window gained or
    // lost the focus, or was hidden or shown): +1 (tell the game it gained
    // the focus), -1 (lost) or 0 (nothing to tell). shown: the window is
    // shown now. Dropped while a switch settles; else the window system is
    // asked (when the window is shown), and its answer decides.
    int Message(uint32_t nowMs, bool shown, const RealFocus& realFocus);

    // The player's input: the pointer came into the window, a button or a
    // key was pressed. A player who comes back to the game with a click
    // often moves the focus without a message (see Check): the questions
    // come at the first rate again.
    void Input();

    // Called when the window has no more messages. messagesSayFocused: the
    // focus as the window system's messages left it (they only report a
    // change against that); shown: as in Message. Once the settle time after
    // a switch is over, a hidden window is told it lost the focus, and the
    // window system is asked once, and again when the window is shown once
    // more, and then, while its messages would miss the next change (they
    // say focused and the game was told lost, or the window never had the
    // focus yet, or the other way round), at the falling rate above.
    // +1, -1 or 0 as Message.
    int Check(uint32_t nowMs, bool messagesSayFocused, bool shown, const RealFocus& realFocus);

private:
    bool Settling(uint32_t nowMs) const { return switched_ && nowMs - switchedAt_ < settleMs_; }
    // What to tell, with the window shown or not and, when it was asked,
    // the window system's answer.
    int Decide(bool shown, std::optional<bool> real);
    int Ask(uint32_t nowMs, const RealFocus& realFocus);

    uint32_t settleMs_;
    uint32_t pollMs_;
    uint32_t maxPollMs_;
    uint32_t interval_;  // until the next question while the messages would miss a change
    bool switched_ = false;
    uint32_t switchedAt_ = 0;
    bool checkPending_ = false;
    uint32_t askedAt_ = 0;
    bool told_ = true;         // the game starts as if it had the focus
    bool had_ = false;         // the window has held the focus
    bool away_ = false;        // since then the focus was last seen on another program's window
    bool shownAtLast_ = true;  // the window was shown when last decided
};

}  // namespace platform
