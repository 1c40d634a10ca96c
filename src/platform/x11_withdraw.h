#pragma once

// Taking the game's window off the desktop before SDL makes it anew (kept
// apart: Xlib's macros clash with the names of our own window interface).
namespace platform {

// SDL remakes its window when the frame changes (a window to full screen
// and back): it unmaps its outer window and maps it again at once. A window
// manager that is slow to take the window back (a busy machine) may then
// see the new map request while it still handles the unmap, and drop it;
// SDL waits for the window to appear without end. So the window is
// withdrawn first, the way the window managers' conventions ask, and the
// manager is given until it has let the window go (its state gone, the
// window back on the root) or until a deadline; on a desktop with no window
// manager there is nothing to wait for.
void XWithdrawBeforeRemap();

}  // namespace platform
