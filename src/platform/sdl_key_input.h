#pragma once
// The SDL window's key events as the game takes them: a release goes with the
// press of the same key (its hardware code), whatever symbol it carries, and
// the key pressed last repeats its key-down while it is held.
//
// A release can carry another symbol than its press: an on-screen keyboard or
// an auto-type tool types a character the layout lacks by mapping it to a
// spare key code for the press and unmapping it before the release, and a
// layout switched while a key is held changes the symbol too. SDL 1.2 matches
// releases by symbol, both for its key state and for its key repeat: left to
// it, such a key would stay down and repeat until the next key-down.
#include <cstdint>
#include <vector>

#include "platform/window.h"

namespace platform {

class SdlKeyInput {
public:
    // SDL's own repeat timing (SDL_DEFAULT_REPEAT_DELAY, _INTERVAL): the
    // first repeat once the key has been held longer than delay and then one
    // more interval, the next ones an interval apart.
    static constexpr uint32_t kRepeatDelayMs = 500;
    static constexpr uint32_t kRepeatIntervalMs = 30;

    // One SDL key event (the arguments of KeyEventFromSdl; hardwareCode 0 for
    // a release SDL makes up itself, as when the focus goes). True with `out`
    // set when it is delivered. A release of a held key is delivered with the
    // code its press had. SDL's key state then has the press's symbol up
    // again (also when a press of the same key comes without a release seen),
    // so that SDL does not drop that symbol's next press.
    bool Event(bool down, int sym, int hardwareCode, bool altHeld, unsigned typed, uint32_t nowMs,
               WindowEvent& out);

    // The key-down of the key pressed last again, when it is still held and
    // its repeat is due; asked once no other event is waiting. At most one
    // per call.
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

    std::vector<Press> held_;
    Press repeat_;  // the press that repeats while repeating_
    bool repeating_ = false;
    bool firstRepeat_ = false;  // the delay before the first repeat is running
    uint32_t repeatFromMs_ = 0;
};

}  // namespace platform
