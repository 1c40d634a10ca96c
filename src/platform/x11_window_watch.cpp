// X11 error handling for the SDL window (kept apart: Xlib's macros clash with
// the names of our own window interface).
#include "platform/x11_window_watch.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

std::atomic<bool> gLost{false};
std::atomic<unsigned long> gWindow{0};
std::atomic<unsigned long> gWmWindow{0};
XErrorHandler gPrevious = nullptr;
bool gInstalled = false;

bool IsOurs(unsigned long id) { return id != 0 && (id == gWindow || id == gWmWindow); }

int OnXError(Display* display, XErrorEvent* e) {
    // A vanished window: every request on it fails from now on, the core
    // ones and those of extensions (the GL driver's swaps and image uploads).
    const bool vanished = e->error_code == BadWindow || e->error_code == BadDrawable ||
                          e->error_code >= FirstExtensionError;
    if (gLost || (vanished && IsOurs(e->resourceid))) {
        gLost = true;
        return 0;
    }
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
    gWindow = info.info.x11.window;
    gWmWindow = info.info.x11.wmwindow;
    if (!gInstalled) {
        gInstalled = true;
        gPrevious = XSetErrorHandler(OnXError);
        if (gPrevious == OnXError) gPrevious = nullptr;
        XSetIOErrorHandler(OnXIoError);
    }
    if (info.info.x11.unlock_func) info.info.x11.unlock_func();
}

bool XWindowLost() { return gLost; }

}  // namespace platform
