#pragma once

// The refresh rate of the display the game window is on, as the X server's
// RandR extension tells it (kept apart: Xlib's macros clash with the names of
// our own window interface).
namespace platform {

// In whole Hz, rounded; 0 when X cannot tell (no display, no RandR, or a
// mode without timings, as on a virtual frame buffer).
int XDisplayRefreshHz();

}  // namespace platform
