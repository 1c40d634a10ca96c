#include "platform/x11_full_screen.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace platform {

std::optional<ScreenRect> PrimaryMonitor(const std::vector<MonitorInfo>& monitors) {
    const MonitorInfo* chosen = nullptr;
    for (const MonitorInfo& m : monitors) {
        if (m.rect.width <= 0 || m.rect.height <= 0) continue;
        if (m.primary) return m.rect;
        if (!chosen) chosen = &m;
    }
    if (!chosen) return std::nullopt;
    return chosen->rect;
}

std::optional<ScreenRect> XPrimaryMonitor() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    std::vector<MonitorInfo> monitors;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (XRRQueryExtension(display, &eventBase, &errorBase) &&
        XRRQueryVersion(display, &major, &minor) && (major > 1 || (major == 1 && minor >= 5))) {
        int count = 0;
        if (XRRMonitorInfo* list = XRRGetMonitors(display, DefaultRootWindow(display), True, &count)) {
            for (int i = 0; i < count; ++i)
                monitors.push_back({{list[i].x, list[i].y, list[i].width, list[i].height},
                                    list[i].primary != 0});
            XRRFreeMonitors(list);
        }
    }
    XCloseDisplay(display);
    return PrimaryMonitor(monitors);
}

void XAskFullScreen(bool on) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.wmwindow)
        return;
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    Display* d = info.info.x11.display;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = info.info.x11.wmwindow;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD : _NET_WM_STATE_REMOVE
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = 1;  // asked by an ordinary program
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

}  // namespace platform
