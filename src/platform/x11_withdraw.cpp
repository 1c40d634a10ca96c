#include "platform/x11_withdraw.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

#include "platform/x11_sdl_connection.h"
#include "platform/x11_window_watch.h"

namespace platform {

namespace {

// Long enough for a window manager on a loaded machine; a manager that
// never lets the window go costs this much at a mode change, never a hang.
constexpr std::chrono::milliseconds kWithdrawDeadline{3000};
constexpr std::chrono::milliseconds kPollStep{5};

// A window manager manages w: it has given it a state.
bool Managed(Display* d, ::Window w) {
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(d, w, wmState, 0, 1, False, AnyPropertyType, &type,
                                        &format, &count, &after, &data) == Success &&
                     type != None && data && count >= 1 && format == 32 &&
                     *reinterpret_cast<long*>(data) != WithdrawnState;
    if (data) XFree(data);
    return has;
}

// w is a child of the root window (no manager's frame holds it).
bool OnTheRoot(Display* d, ::Window w) {
    ::Window root = None, parent = None;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return false;
    if (children) XFree(children);
    return parent == root;
}

}  // namespace

void XWithdrawBeforeRemap() {
    if (XWindowLost()) return;
    const SdlXConnection x;
    if (!x || !x.ManagedWindow()) return;
    Display* d = x.Connection();
    const ::Window w = x.ManagedWindow();
    const bool managed = Managed(d, w);
    XWithdrawWindow(d, w, DefaultScreen(d));
    XFlush(d);
    if (!managed) return;
    const auto deadline = std::chrono::steady_clock::now() + kWithdrawDeadline;
    while (!XWindowLost() && (Managed(d, w) || !OnTheRoot(d, w)) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPollStep);
}

}  // namespace platform
