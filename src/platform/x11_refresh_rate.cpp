/*
 * Measures the X display's refresh rate through RandR 1.3. XDisplayRefreshHz opens its own
 * connection and checks the extension's version; ScreenRate picks the primary output's CRTC, or
 * else the first CRTC showing a mode, and ModeRate finds that mode's timings in the screen's mode
 * list for ModeRefreshHz to turn into Hz.
 */
#include "platform/x11_refresh_rate.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

namespace {

// The rate of the mode a CRTC shows; 0 when the mode has no timings.
double ModeRate(const XRRScreenResources* res, RRMode id) {
    for (int i = 0; i < res->nmode; ++i) {
        const XRRModeInfo& m = res->modes[i];
        if (m.id != id) continue;
        return ModeRefreshHz(m.dotClock, m.hTotal, m.vTotal, (m.modeFlags & RR_DoubleScan) != 0,
                             (m.modeFlags & RR_Interlace) != 0);
    }
    return 0;
}

// The primary output's CRTC (the game's full-screen window covers the
// primary display), else the first CRTC that shows anything.
double ScreenRate(Display* display, Window root) {
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(display, root);
    if (!res) return 0;
    RRCrtc crtc = 0;
    const RROutput primary = XRRGetOutputPrimary(display, root);
    // A primary output that is switched off has CRTC 0, which leaves every CRTC in the search.
    if (primary) {
        if (XRROutputInfo* out = XRRGetOutputInfo(display, res, primary)) {
            crtc = out->crtc;
            XRRFreeOutputInfo(out);
        }
    }
    double rate = 0;
    // The loop stops at the first CRTC that yields a rate; with the primary's CRTC known, every
    // other one is skipped.
    for (int i = 0; i < res->ncrtc && rate == 0; ++i) {
        if (crtc && res->crtcs[i] != crtc) continue;
        if (XRRCrtcInfo* info = XRRGetCrtcInfo(display, res, res->crtcs[i])) {
            if (info->mode) rate = ModeRate(res, info->mode);
            XRRFreeCrtcInfo(info);
        }
    }
    XRRFreeScreenResources(res);
    return rate;
}

}  // namespace

double ModeRefreshHz(unsigned long dotClock, unsigned hTotal, unsigned vTotal, bool doubleScan,
                     bool interlace) {
    // For example, a 148.5 MHz clock with 2200 pixels per line and 1125 lines gives 148500000 /
    // 2475000 = 60 Hz.
    if (dotClock == 0 || hTotal == 0 || vTotal == 0) return 0;
    double lines = vTotal;
    if (doubleScan) lines *= 2;
    if (interlace) lines /= 2;
    return static_cast<double>(dotClock) / (static_cast<double>(hTotal) * lines);
}

int XDisplayRefreshHz() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 0;
    double rate = 0;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // XRRGetScreenResourcesCurrent and XRRGetOutputPrimary need RandR 1.3, so an older server
    // gives 0.
    if (XRRQueryExtension(display, &eventBase, &errorBase) &&
        XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 3)))
        rate = ScreenRate(display, DefaultRootWindow(display));
    XCloseDisplay(display);
    // Rounded to the nearest whole Hz: 59.94 becomes 60.
    return rate > 0 ? static_cast<int>(rate + 0.5) : 0;
}

}  // namespace platform
