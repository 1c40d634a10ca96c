#pragma once
// The SDL window's key events as the game takes them: a release goes with the
// press of the same key (its hardware code), whatever symbol it carries, and
// a held key repeats its key-down as the desktop repeats it.
//
// A release can carry another symbol than its press: an on-screen keyboard or
// an auto-type tool types a character the layout lacks by mapping it to a
// spare key code for the press and unmapping it before the release, and a
// layout switched while a key is held changes the symbol too. SDL 1.2 matches
// releases by symbol, both for its key state and for its key repeat: left to
// it, such a key would stay down and repeat until the next key-down.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/logic/key_repeat.h"
#include "platform/window.h"

namespace platform {

class SdlKeyInput {
public:
    // How the desktop repeats the key of a hardware code, asked at each press
    // (the user may have changed it): empty when it does not repeat it.
    using DesktopRepeat = std::function<std::optional<KeyRepeat>(int hardwareCode)>;

    // Without the desktop's repeat no key repeats.
    SdlKeyInput() = default;
    explicit SdlKeyInput(DesktopRepeat desktopRepeat) : desktopRepeat_(std::move(desktopRepeat)) {}

    // One SDL key event (the arguments of KeyEventFromSdl; hardwareCode 0 for
    // a release SDL makes up itself, as when the focus goes). True with `out`
    // set when it is delivered. A release of a held key is delivered with the
    // code its press had. SDL's key state then has the press's symbol up
    // again (also when a press of the same key comes without a release seen),
    // so that SDL does not drop that symbol's next press.
    // serverMs: the X server's time of the event, when known. The release of
    // the repeating key comes after every repeat that fell due while it was
    // held, by the server's times of its press and release (X's own repeat
    // would have sent them): those not delivered yet come first, from
    // Owed().
    bool Event(bool down, int sym, int hardwareCode, bool altHeld, unsigned typed, uint32_t nowMs,
               WindowEvent& out, std::optional<uint32_t> serverMs = std::nullopt);
    // The next of the events a release put behind the repeats it owed.
    bool Owed(WindowEvent& out);
    // A press of this hardware code is held.
    bool Holds(int hardwareCode) const;

    // The key-down of the repeating key again, when a repeat of it is due:
    // as X repeats, the key pressed last of those the desktop repeats, while
    // it is held, the repeats timed from its press (the first a delay after
    // it, the next ones an interval apart). Every repeat due by nowMs is
    // delivered, however long the passes between the calls; at most one per
    // call. Asked once no other event is waiting.
    bool Repeat(uint32_t nowMs, WindowEvent& out);

    // The keyboard focus went to another window: nothing repeats any more.
    void FocusLost() { repeating_ = false; }

private:
    struct Press {
        int sym = 0;
        int hardwareCode = 0;
        bool altHeld = false;
        unsigned typed = 0;
    };
    // The held press that a release of this key and symbol ends: the one of
    // the same hardware code; for a release without one, the one of the same
    // symbol. Null when there is none.
    const Press* HeldPressOf(int sym, int hardwareCode) const;
    // A symbol no held key has any more is up in SDL's key state too.
    void SymbolUpInSdl(int sym) const;
    // How the desktop repeats this press; empty when it does not.
    std::optional<KeyRepeat> RepeatOf(const Press& press) const;

    DesktopRepeat desktopRepeat_;
    std::vector<Press> held_;
    Press repeat_;  // the press that repeats while repeating_
    bool repeating_ = false;
    KeyRepeat timing_;
    uint32_t pressedAtMs_ = 0;
    uint32_t repeatsSent_ = 0;  // since the press
    std::optional<uint32_t> pressedAtServerMs_;  // the repeating press's X time
    struct Later {
        bool down;
        Press press;
    };
    std::deque<Later> owed_;  // repeats owed before a release, then the release
};

}  // namespace platform
