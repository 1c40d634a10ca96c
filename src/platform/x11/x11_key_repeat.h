#pragma once
#include <optional>

#include "platform/logic/key_repeat.h"

// The desktop's key repeat as the X server keeps it (kept apart: Xlib's
// macros clash with the names of our own window interface).
namespace platform {

// How X repeats the key of a hardware code, as set by the user (xset r
// on/off, r rate, -r <code>): empty when it does not (repeat off, or off for
// that key: under the usual keymaps Shift, Ctrl, Alt and the lock keys), or
// when SDL's video has no X connection. A few round trips: ask at a press,
// not every frame.
std::optional<KeyRepeat> XKeyRepeat(int hardwareCode);

// X's own repeat of a held key, on SDL's connection, becomes further presses
// without a release before each. SDL drops the press of a symbol it has down
// already, so X's repeat of such a key does not reach the game beside the
// game's own (a key SDL has no symbol for repeats by X's presses, each of
// which starts the game's own repeat again). Left as X sends it by default,
// a release and a press at once, SDL drops the pair only when both have
// arrived by the time it reads the release; otherwise it hands on the
// release, which ends the repeat, and a new press, which starts its delay
// again. False when the X server cannot do it.
bool TurnOnDetectableKeyRepeat();

}  // namespace platform
