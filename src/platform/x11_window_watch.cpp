// X11 error handling for the SDL window (kept apart: Xlib's macros clash with
// the names of our own window interface).
#include "platform/x11_window_watch.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

std::atomic<bool> gLost{false};
std::atomic<unsigned long> gWindow{0};
std::atomic<unsigned long> gWmWindow{0};
XErrorHandler gPrevious = nullptr;

bool IsOurs(unsigned long id) { return id != 0 && (id == gWindow || id == gWmWindow); }

// Windows of ours that a mode change replaced: late errors about them (the
// GL driver may still have requests on the way) mean nothing.
constexpr int kPastCount = 16;
std::atomic<unsigned long> gPast[kPastCount];
std::atomic<int> gPastNext{0};

bool WasOurs(unsigned long id) {
    for (const auto& p : gPast)
        if (id != 0 && p == id) return true;
    return false;
}

void Remember(unsigned long id) {
    if (id == 0 || WasOurs(id)) return;
    gPast[gPastNext++ % kPastCount] = id;
}

int OnXError(Display* display, XErrorEvent* e) {
    // A vanished window: every request on it fails from now on, the core
    // ones and those of extensions (the GL driver's swaps and image uploads).
    const bool vanished = e->error_code == BadWindow || e->error_code == BadDrawable ||
                          e->error_code >= FirstExtensionError;
    if (gLost || (vanished && IsOurs(e->resourceid))) {
        gLost = true;
        return 0;
    }
    if (vanished && WasOurs(e->resourceid)) return 0;
    return gPrevious ? gPrevious(display, e) : 0;
}

int OnXIoError(Display*) {
    // Xlib ends the process after this returns anyway: say why, keep the
    // trace that was written, and end without running more X code.
    std::fflush(stdout);
    static const char kText[] = "The connection to the display was lost: the game ends.\n";
    ssize_t ignored = ::write(2, kText, sizeof kText - 1);
    (void)ignored;
    ::_exit(1);
}

}  // namespace

void WatchXWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    // A new window (the video started again) is not the one that was lost.
    if (info.info.x11.wmwindow != gWmWindow) gLost = false;
    if (info.info.x11.window != gWindow) Remember(gWindow);
    if (info.info.x11.wmwindow != gWmWindow) Remember(gWmWindow);
    gWindow = info.info.x11.window;
    gWmWindow = info.info.x11.wmwindow;
    // SDL puts its own handler in place whenever its video starts again:
    // take the place back each time, chaining to whatever was there.
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) gPrevious = previous;
    XSetIOErrorHandler(OnXIoError);
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

void ForgetXWindows() {
    gLost = false;
    gWindow = 0;
    gWmWindow = 0;
    for (auto& p : gPast) p = 0;
}

bool XWindowLost() { return gLost; }

bool XPointerPosition(int* x, int* y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (gLost || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    const Bool sameScreen = XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child,
                                          &rootX, &rootY, &winX, &winY, &mask);
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
    if (!sameScreen) return false;
    if (x) *x = winX;
    if (y) *y = winY;
    return true;
}

void SetXWindowIcon(const uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    // Format 32 properties travel as longs, whatever their width.
    std::vector<unsigned long> data;
    data.reserve(2 + static_cast<size_t>(width) * static_cast<size_t>(height));
    data.push_back(static_cast<unsigned long>(width));
    data.push_back(static_cast<unsigned long>(height));
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
        data.push_back(argb[i]);
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    Display* d = info.info.x11.display;
    const Atom netIcon = XInternAtom(d, "_NET_WM_ICON", False);
    const Atom cardinal = XInternAtom(d, "CARDINAL", False);
    XChangeProperty(d, info.info.x11.wmwindow, netIcon, cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(d);
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

}  // namespace platform
