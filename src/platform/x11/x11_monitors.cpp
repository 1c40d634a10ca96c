/*
 * Finds the primary monitor of the X screen and its refresh rate through RandR on SDL's
 * connection. XPrimaryMonitor reads every lit CRTC with the rate of its mode, then a monitor list:
 * RandR 1.5's own, or else one monitor per CRTC with the primary output's marked. PrimaryMonitor
 * picks one, MonitorRefreshHz matches it to a CRTC by a shared output or by the largest overlap,
 * and the rate is rounded to whole hertz.
 */
#include "platform/x11/x11_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

#include "platform/x11/x11_sdl_connection.h"
#include "platform/x11/x11_window_watch.h"

namespace platform {

namespace {

bool HasSize(const ScreenRect& r) { return r.width > 0 && r.height > 0; }

// Each side is the intersection's extent; zero or negative means the rectangles only touch or lie
// apart, so the area is 0. Example: 0,0 1920x1080 against 1000,0 1920x1080 gives 920 x 1080.
long OverlapArea(const ScreenRect& a, const ScreenRect& b) {
    const long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The rate of a mode of the screen's resources; 0 when it has no timings.
double ModeRate(const XRRScreenResources* res, RRMode id) {
    // Looks the mode up by id in the resources' list; an id not listed gives 0, as a mode without
    // timings does.
    for (int i = 0; i < res->nmode; ++i) {
        const XRRModeInfo& m = res->modes[i];
        if (m.id != id) continue;
        return ModeRefreshHz(m.dotClock, m.hTotal, m.vTotal, (m.modeFlags & RR_DoubleScan) != 0,
                             (m.modeFlags & RR_Interlace) != 0);
    }
    return 0;
}

// Every CRTC that shows something.
std::vector<CrtcInfo> ReadCrtcs(Display* d, ::Window root) {
    std::vector<CrtcInfo> crtcs;
    // The current resources, as the server already knows them, without having it probe the outputs
    // again.
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(d, root);
    if (!res) return crtcs;
    for (int i = 0; i < res->ncrtc; ++i) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(d, res, res->crtcs[i]);
        if (!info) continue;
        // A CRTC with no mode is off and shows nothing, so it is skipped; its info is freed either
        // way.
        if (info->mode != None) {
            CrtcInfo c;
            c.rect = {info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height)};
            c.outputs.assign(info->outputs, info->outputs + info->noutput);
            c.refreshHz = ModeRate(res, info->mode);
            crtcs.push_back(std::move(c));
        }
        XRRFreeCrtcInfo(info);
    }
    XRRFreeScreenResources(res);
    return crtcs;
}

// RandR 1.5's monitors.
std::vector<MonitorInfo> ReadMonitors(Display* d, ::Window root) {
    std::vector<MonitorInfo> monitors;
    int count = 0;
    // True asks for active monitors only.
    XRRMonitorInfo* list = XRRGetMonitors(d, root, True, &count);
    if (!list) return monitors;
    for (int i = 0; i < count; ++i) {
        MonitorInfo m;
        m.rect = {list[i].x, list[i].y, list[i].width, list[i].height};
        m.primary = list[i].primary != 0;
        // A monitor set by hand may have no outputs; its list then stays empty.
        if (list[i].outputs) m.outputs.assign(list[i].outputs, list[i].outputs + list[i].noutput);
        monitors.push_back(std::move(m));
    }
    XRRFreeMonitors(list);
    return monitors;
}

// Before RandR 1.5: a monitor for every CRTC, the primary output's marked.
std::vector<MonitorInfo> MonitorsOfCrtcs(const std::vector<CrtcInfo>& crtcs, RROutput primary) {
    std::vector<MonitorInfo> monitors;
    for (const CrtcInfo& c : crtcs) {
        MonitorInfo m;
        m.rect = c.rect;
        m.outputs = c.outputs;
        // With no primary output set, no monitor is marked, and PrimaryMonitor falls back to the
        // one at the origin.
        m.primary = primary != None &&
                    std::find(c.outputs.begin(), c.outputs.end(), primary) != c.outputs.end();
        monitors.push_back(std::move(m));
    }
    return monitors;
}

}  // namespace

std::optional<MonitorInfo> PrimaryMonitor(const std::vector<MonitorInfo>& monitors) {
    const MonitorInfo* atOrigin = nullptr;
    const MonitorInfo* first = nullptr;
    for (const MonitorInfo& m : monitors) {
        if (!HasSize(m.rect)) continue;
        // A primary monitor wins at once, even when listed late. Without one, monitors at 1920,0
        // and at 0,0 give the second, the one at the origin.
        if (m.primary) return m;
        if (!atOrigin && m.rect.x == 0 && m.rect.y == 0) atOrigin = &m;
        if (!first) first = &m;
    }
    if (atOrigin) return *atOrigin;
    if (first) return *first;
    return std::nullopt;
}

double MonitorRefreshHz(const MonitorInfo& monitor, const std::vector<CrtcInfo>& crtcs) {
    // A shared output is the surest match: the first CRTC driving any of the monitor's outputs
    // gives the rate, even if it covers only part of the monitor.
    for (const CrtcInfo& c : crtcs)
        for (RandrId o : c.outputs)
            if (std::find(monitor.outputs.begin(), monitor.outputs.end(), o) != monitor.outputs.end())
                return c.refreshHz;
    // Reached by monitors without outputs or whose outputs no lit CRTC drives. On a tie the
    // earlier CRTC stays, since only a strictly larger area replaces it.
    const CrtcInfo* most = nullptr;
    long mostArea = 0;
    for (const CrtcInfo& c : crtcs) {
        const long area = OverlapArea(c.rect, monitor.rect);
        if (area > mostArea) {
            most = &c;
            mostArea = area;
        }
    }
    return most ? most->refreshHz : 0;
}

double ModeRefreshHz(unsigned long dotClock, unsigned hTotal, unsigned vTotal, bool doubleScan,
                     bool interlace) {
    // Example: 148500000 Hz over 2200 x 1125 gives 60 Hz; double scan makes 2250 lines, 30 Hz;
    // interlace makes 562.5 lines, 120 Hz.
    if (dotClock == 0 || hTotal == 0 || vTotal == 0) return 0;
    double lines = vTotal;
    if (doubleScan) lines *= 2;
    if (interlace) lines /= 2;
    return static_cast<double>(dotClock) / (static_cast<double>(hTotal) * lines);
}

std::optional<PrimaryDisplay> XPrimaryMonitor() {
    const SdlXConnection x;
    if (!x) return std::nullopt;
    Display* d = x.Connection();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // XRRGetScreenResourcesCurrent and XRRGetOutputPrimary need RandR 1.3, so older servers give
    // nothing.
    if (!XRRQueryExtension(d, &eventBase, &errorBase) || !XRRQueryVersion(d, &major, &minor) ||
        (major == 1 && minor < 3) || major < 1)
        return std::nullopt;
    // Outputs and CRTCs may go while they are read (a monitor unplugged):
    // what is left is read.
    const XQuestionAboutOthers question(x);
    const ::Window root = DefaultRootWindow(d);
    const std::vector<CrtcInfo> crtcs = ReadCrtcs(d, root);
    const std::vector<MonitorInfo> monitors =
        major > 1 || minor >= 5 ? ReadMonitors(d, root)
                                : MonitorsOfCrtcs(crtcs, XRRGetOutputPrimary(d, root));
    const std::optional<MonitorInfo> primary = PrimaryMonitor(monitors);
    if (!primary) return std::nullopt;
    const double hz = MonitorRefreshHz(*primary, crtcs);
    PrimaryDisplay out;
    out.rect = primary->rect;
    // Rounds to the nearest whole hertz: 59.94 gives 60; a rate of 0 stays 0, meaning unknown.
    out.refreshHz = hz > 0 ? static_cast<int>(hz + 0.5) : 0;
    return out;
}

}  // namespace platform
