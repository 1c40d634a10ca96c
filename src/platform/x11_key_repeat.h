#pragma once
#include <optional>

#include "platform/key_repeat.h"

// The desktop's key repeat as the X server keeps it (kept apart: Xlib's
// macros clash with the names of our own window interface).
namespace platform {

// How X repeats the key of a hardware code, as set by the user (xset r
// on/off, r rate, -r <code>): empty when it does not (repeat off, or off for
// that key: under the usual keymaps Shift, Ctrl, Alt and the lock keys), or
// when SDL's video has no X connection. A few round trips: ask at a press,
// not every frame.
std::optional<KeyRepeat> XKeyRepeat(int hardwareCode);

// X's own repeat of a held key, on SDL's connection, is further presses
// without a release before each. SDL takes a press of a key it has down for
// nothing, so X's repeat never reaches the game; left as X sends it, a
// release and a press at once, SDL takes the pair for X's repeat only when
// both have arrived when it looks, and otherwise hands on the release and a
// new press. False when the X server cannot do it.
bool XKeyRepeatWithoutReleases();

}  // namespace platform
