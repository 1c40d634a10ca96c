#pragma once
#include <optional>
#include <vector>

// Full screen on an X desktop (kept apart: Xlib's macros clash with the
// names of our own window interface): which monitor it covers, and the
// window manager asked to show the game's window above its panels.
namespace platform {

struct ScreenRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct MonitorInfo {
    ScreenRect rect;
    bool primary = false;
};

// The monitor full screen covers: the primary one, else the first listed;
// empty when there is none of any size.
std::optional<ScreenRect> PrimaryMonitor(const std::vector<MonitorInfo>& monitors);

// The primary monitor of the X screen as RandR lists its monitors (which
// Xinerama set-ups report too); empty when X cannot tell (no display, or a
// server without RandR 1.5).
std::optional<ScreenRect> XPrimaryMonitor();

// Asks a running window manager to show the game's window full screen (on)
// or not (off), the standard way (EWMH _NET_WM_STATE_FULLSCREEN), on SDL's
// own connection so that it comes in order with SDL's requests. A bare X
// server has no one to ask: the window stays as SDL made it.
void XAskFullScreen(bool on);

}  // namespace platform
