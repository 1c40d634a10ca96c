#pragma once
#include <optional>
#include <vector>

#include "platform/logic/screen_rect.h"

// The monitors of the X screen as the RandR extension tells them (kept
// apart: Xlib's macros clash with the names of our own window interface).
// The game's desktop is the primary monitor: full screen covers it, a window
// is centred on it, and presents are paced at its rate.
namespace platform {

// RandR ids (outputs, CRTCs) without Xlib's types.
using RandrId = unsigned long;

struct MonitorInfo {
    ScreenRect rect;
    bool primary = false;
    // The outputs that show it; none for a monitor set by hand
    // (`xrandr --setmonitor ... none`).
    std::vector<RandrId> outputs;
};

// What a CRTC shows: the part of the screen, the outputs it drives and the
// rate of its mode.
struct CrtcInfo {
    ScreenRect rect;
    std::vector<RandrId> outputs;
    double refreshHz = 0;  // 0: a mode without timings
};

// The primary monitor: the one marked primary, else the one at the screen's
// origin, else the first listed; monitors of no size are passed over. Empty
// when there is none.
std::optional<MonitorInfo> PrimaryMonitor(const std::vector<MonitorInfo>& monitors);

// The rate a monitor shows at: that of the CRTC that drives one of its
// outputs, else of the CRTC that covers the most of it; 0 when none does or
// its mode has no timings (a virtual frame buffer).
double MonitorRefreshHz(const MonitorInfo& monitor, const std::vector<CrtcInfo>& crtcs);

// The refresh rate of a display mode from its timings: pixel clock (Hz),
// total pixels per line and total lines per frame; a double-scanned mode
// shows each line twice, an interlaced one half the lines per refresh.
// 0 when the timings are missing.
double ModeRefreshHz(unsigned long dotClock, unsigned hTotal, unsigned vTotal, bool doubleScan,
                     bool interlace);

struct PrimaryDisplay {
    ScreenRect rect;
    int refreshHz = 0;  // whole Hz, rounded; 0 when X cannot tell
};

// The primary monitor of the X screen and its rate, read on SDL's connection
// (start SDL's video first). RandR 1.5 lists monitors (Xinerama set-ups and
// monitors set by hand too); before 1.5 every CRTC that shows something is a
// monitor, the one of the primary output marked primary. Empty when X cannot
// tell (no display, or a server without RandR 1.3).
std::optional<PrimaryDisplay> XPrimaryMonitor();

}  // namespace platform
