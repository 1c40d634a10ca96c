// X11 error handling for the SDL window (kept apart: Xlib's macros clash with
// the names of our own window interface).
#include "platform/x11/x11_window_watch.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <vector>

#include "platform/x11/x11_sdl_connection.h"

namespace platform {

namespace {

std::atomic<bool> gLost{false};
std::atomic<unsigned long> gWindow{0};
std::atomic<unsigned long> gWmWindow{0};
// A question about other programs' windows runs (XQuestionAboutOthers).
std::atomic<bool> gAskingAboutOthers{false};
XErrorHandler gPrevious = nullptr;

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
    // Another program's window (or the window manager's) that vanished
    // while we asked about it: the request reports failure, nothing more.
    if (gAskingAboutOthers && !IsOurs(e->resourceid)) return 0;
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

// SDL puts its own handler in place whenever its video starts again: take
// the place back, chaining to whatever was there.
void HandleXErrors() {
    const XErrorHandler previous = XSetErrorHandler(OnXError);
    if (previous != OnXError) gPrevious = previous;
    XSetIOErrorHandler(OnXIoError);
}

}  // namespace

void WatchXWindow() {
    const SdlXConnection x;
    if (!x) return;
    // A new window (the video started again) is not the one that was lost.
    if (x.ManagedWindow() != gWmWindow) gLost = false;
    gWindow = x.DrawingWindow();
    gWmWindow = x.ManagedWindow();
    HandleXErrors();
}

void ForgetXWindows() {
    gLost = false;
    gWindow = 0;
    gWmWindow = 0;
}

bool XWindowLost() { return gLost; }

XQuestionAboutOthers::XQuestionAboutOthers(const SdlXConnection& x) : x_(x) {
    if (!x_) return;
    // Asked before the first window is made (the screen's monitors), when
    // SDL's handler still stands.
    HandleXErrors();
    XSync(x_.Connection(), False);
    gAskingAboutOthers = true;
}

XQuestionAboutOthers::~XQuestionAboutOthers() {
    if (!x_) return;
    XSync(x_.Connection(), False);
    gAskingAboutOthers = false;
}

bool XPointerPosition(int* x, int* y) {
    if (gLost) return false;
    const SdlXConnection xc;
    if (!xc) return false;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    const Bool sameScreen = XQueryPointer(xc.Connection(), xc.DrawingWindow(), &root, &child,
                                          &rootX, &rootY, &winX, &winY, &mask);
    if (!sameScreen) return false;
    if (x) *x = winX;
    if (y) *y = winY;
    return true;
}

void SetXWindowIcon(const uint32_t* argb, int width, int height) {
    if (!argb || width <= 0 || height <= 0) return;
    // Format 32 properties travel as longs, whatever their width.
    std::vector<unsigned long> data;
    data.reserve(2 + static_cast<size_t>(width) * static_cast<size_t>(height));
    data.push_back(static_cast<unsigned long>(width));
    data.push_back(static_cast<unsigned long>(height));
    for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
        data.push_back(argb[i]);
    const SdlXConnection x;
    if (!x) return;
    Display* d = x.Connection();
    const Atom netIcon = XInternAtom(d, "_NET_WM_ICON", False);
    const Atom cardinal = XInternAtom(d, "CARDINAL", False);
    XChangeProperty(d, x.ManagedWindow(), netIcon, cardinal, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XFlush(d);
}

}  // namespace platform
