#pragma once

// The refresh rate of the display the game window is on, as the X server's
// RandR extension tells it (kept apart: Xlib's macros clash with the names of
// our own window interface).
namespace platform {

// In whole Hz, rounded; 0 when X cannot tell (no display, no RandR, or a
// mode without timings, as on a virtual frame buffer).
int XDisplayRefreshHz();

// The refresh rate of a display mode from its timings: pixel clock (Hz),
// total pixels per line and total lines per frame; a double-scanned mode
// shows each line twice, an interlaced one half the lines per refresh.
// 0 when the timings are missing.
double ModeRefreshHz(unsigned long dotClock, unsigned hTotal, unsigned vTotal, bool doubleScan,
                     bool interlace);

}  // namespace platform
