#pragma once
#include <optional>

// Who holds the keyboard focus by the X server's own account (kept apart:
// Xlib's macros clash with the names of our own window interface).
namespace platform {

// True: the game's window, a window inside it, or the window manager's frame
// around it (or a window of that frame); when the focus follows the pointer,
// the pointer is over one of them. False: another program's window. Empty
// when no window holds it (the focus is nowhere, on the root window, on the
// window manager's own window where it parks the focus while no program
// holds it, or follows a pointer that is over no window), when the game's
// window is unknown, or when a window on the way vanished while it was
// asked. A dozen round trips to the server: ask when something changed or
// once in a while, not every frame.
std::optional<bool> XHasInputFocus();

}  // namespace platform
