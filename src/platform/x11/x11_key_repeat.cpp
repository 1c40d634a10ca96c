#include "platform/x11/x11_key_repeat.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_sdl_connection.h"

namespace platform {

namespace {

// The X.org server's own timing, for a server without the keyboard
// extension (the core protocol has no delay or rate).
constexpr KeyRepeat kCoreServerRepeat{660, 40};

}  // namespace

std::optional<KeyRepeat> XKeyRepeat(int hardwareCode) {
    if (hardwareCode < 8 || hardwareCode > 255) return std::nullopt;
    SdlXConnection x;
    if (!x) return std::nullopt;
    Display* d = x.Connection();
    // The server repeats a key when repeat is on (core and keyboard
    // extension both) and on for that key.
    XKeyboardState core{};
    XGetKeyboardControl(d, &core);
    if (core.global_auto_repeat != AutoRepeatModeOn) return std::nullopt;
    if (!(core.auto_repeats[hardwareCode / 8] & (1u << (hardwareCode % 8)))) return std::nullopt;
    KeyRepeat repeat = kCoreServerRepeat;
    XkbDescPtr desc = XkbAllocKeyboard();
    if (!desc) return repeat;
    if (XkbGetControls(d, XkbRepeatKeysMask | XkbControlsEnabledMask, desc) == Success && desc->ctrls) {
        if (!(desc->ctrls->enabled_ctrls & XkbRepeatKeysMask)) {
            XkbFreeKeyboard(desc, 0, True);
            return std::nullopt;
        }
        repeat.delayMs = desc->ctrls->repeat_delay;
        repeat.intervalMs = desc->ctrls->repeat_interval;
    }
    XkbFreeKeyboard(desc, 0, True);
    return repeat;
}

bool TurnOnDetectableKeyRepeat() {
    SdlXConnection x;
    if (!x) return false;
    Bool supported = False;
    XkbSetDetectableAutoRepeat(x.Connection(), True, &supported);
    return supported;
}

}  // namespace platform
