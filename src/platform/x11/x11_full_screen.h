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

// Asks a running window manager to put the game's window at x, y with that
// size (EWMH _NET_MOVERESIZE_WINDOW), in order after what was asked before
// on SDL's connection. A window manager that takes the window out of full
// screen puts back the place it had before, which may come after SDL's own
// move of the window (icewm, metacity): this request comes after both.
void XAskWindowPlace(int x, int y, int width, int height);

}  // namespace platform
