#pragma once
#include <optional>

#include "platform/logic/window_frame_placer.h"

// The window manager's frame around the game's window, read and moved on
// SDL's connection (kept apart: Xlib's macros clash with the names of our
// own window interface). Nothing here waits for the window manager.
namespace platform {

struct XWindowPlace {
    // Where the game's outer window lies on the screen (its frame left out).
    ScreenPoint window;
    // The frame around it: as the manager tells it (EWMH
    // _NET_FRAME_EXTENTS), else from the manager's window that holds it;
    // none on a bare X server. Empty while a running manager has not
    // framed the window yet, and while the window is not shown.
    std::optional<FrameExtents> frame;
};

// Empty when SDL has no X window (yet).
std::optional<XWindowPlace> XReadWindowPlace();

// Moves the game's outer window so that its frame's corner goes to x, y
// (the window's gravity puts the frame's corner, not the window's, there).
void XMoveFrameTo(int x, int y);

// Whether a running window manager has a full-screen state (lists
// _NET_WM_STATE_FULLSCREEN among what it supports). False on a bare X
// server and with managers that know nothing of it (twm).
bool XManagerHasFullScreen();

// Asks the window manager to draw no frame around the game's window (on),
// or its frame again (off), with the Motif hints that most managers
// honour.
void XDropFrame(bool drop);

}  // namespace platform
