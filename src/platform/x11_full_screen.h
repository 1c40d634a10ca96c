#pragma once

// Full screen on an X desktop (kept apart: Xlib's macros clash with the
// names of our own window interface): the window manager asked to show the
// game's window above its panels.
namespace platform {

// Asks a running window manager to show the game's window full screen (on)
// or not (off), the standard way (EWMH _NET_WM_STATE_FULLSCREEN), on SDL's
// own connection so that it comes in order with SDL's requests. A bare X
// server has no one to ask: the window stays as SDL made it.
void XAskFullScreen(bool on);

}  // namespace platform
