/*
 * Switches the first CRTC of the default X display, through XRandR, to a mode made for the test
 * with that CRTC's current size and the given refresh rate, and on destruction puts back the mode
 * it had and removes the made mode. shown_ tells whether the switch took. If the display cannot be
 * opened or has no CRTC, nothing is changed.
 */
#include "screen_rate.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <string>

namespace presenttest {

ScreenRate::ScreenRate(int refreshHz) {
    Display* display = XOpenDisplay(nullptr);
    // display_ stays unset, so the destructor does nothing.
    if (!display) return;
    display_ = display;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources* res = XRRGetScreenResources(display, root);
    // display_ is set but mode_ is not, so the destructor only closes the display.
    if (!res || res->ncrtc < 1) {
        if (res) XRRFreeScreenResources(res);
        return;
    }
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, res, res->crtcs[0]);
    if (crtc && crtc->noutput > 0 && crtc->width > 0) {
        std::string name = std::to_string(crtc->width) + "x" + std::to_string(crtc->height) + "@" +
                           std::to_string(refreshHz);
        XRRModeInfo mode{};
        mode.width = crtc->width;
        mode.height = crtc->height;
        mode.hTotal = crtc->width + 160;
        mode.vTotal = crtc->height + 40;
        // The rate is dotClock / (hTotal * vTotal), so it comes out as refreshHz exactly: 1024x768
        // at 60 gives 1184 * 808 * 60 = 57400320.
        mode.dotClock = static_cast<unsigned long>(refreshHz) * mode.hTotal * mode.vTotal;
        mode.hSyncStart = crtc->width + 40;
        mode.hSyncEnd = crtc->width + 80;
        mode.vSyncStart = crtc->height + 10;
        mode.vSyncEnd = crtc->height + 20;
        // name must outlive XRRCreateMode, which it does within this block.
        mode.name = name.data();
        mode.nameLength = static_cast<unsigned>(name.size());
        crtc_ = res->crtcs[0];
        output_ = crtc->outputs[0];
        oldMode_ = crtc->mode;
        mode_ = XRRCreateMode(display, root, &mode);
        XRRAddOutputMode(display, output_, mode_);
        // Position, rotation and outputs stay as they were; only the mode changes.
        shown_ = XRRSetCrtcConfig(display, res, crtc_, CurrentTime, crtc->x, crtc->y, mode_,
                                  crtc->rotation, crtc->outputs, crtc->noutput) == RRSetConfigSuccess;
        // Waits until the server has made the change before the tests go on.
        XSync(display, False);
    }
    if (crtc) XRRFreeCrtcInfo(crtc);
    XRRFreeScreenResources(res);
}

ScreenRate::~ScreenRate() {
    auto* display = static_cast<Display*>(display_);
    if (!display) return;
    if (mode_) {
        // The CRTC is read afresh to put the old mode back with its present position and outputs;
        // the made mode is then taken off the output before it is destroyed.
        XRRScreenResources* res = XRRGetScreenResources(display, DefaultRootWindow(display));
        XRRCrtcInfo* crtc = res ? XRRGetCrtcInfo(display, res, crtc_) : nullptr;
        if (crtc) {
            XRRSetCrtcConfig(display, res, crtc_, CurrentTime, crtc->x, crtc->y, oldMode_,
                             crtc->rotation, crtc->outputs, crtc->noutput);
            XRRFreeCrtcInfo(crtc);
        }
        if (res) XRRFreeScreenResources(res);
        XRRDeleteOutputMode(display, output_, mode_);
        XRRDestroyMode(display, mode_);
        XSync(display, False);
    }
    XCloseDisplay(display);
}

}  // namespace presenttest
