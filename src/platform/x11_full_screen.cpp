#include "platform/x11_full_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11_sdl_connection.h"

namespace platform {

namespace {

// A window that cannot be resized (SDL gives its window a smallest and a
// largest size, both its own) is shown full screen by some window managers
// only when it is the size of the whole X screen: metacity compares with
// the screen, not with the monitor it fills, and with two monitors refuses.
// The largest size goes; the smallest, the game's, stays. The next mode set
// gives the window SDL's sizes again.
void FreeTheLargestSize(Display* d, ::Window w) {
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(d, w, &hints, &supplied) || !(hints.flags & PMaxSize)) return;
    hints.flags &= ~PMaxSize;
    XSetWMNormalHints(d, w, &hints);
}

}  // namespace

void XAskFullScreen(bool on) {
    const SdlXConnection x;
    if (!x || !x.ManagedWindow()) return;
    Display* d = x.Connection();
    if (on) FreeTheLargestSize(d, x.ManagedWindow());
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x.ManagedWindow();
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD : _NET_WM_STATE_REMOVE
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False));
    e.xclient.data.l[2] = 0;
    e.xclient.data.l[3] = 1;  // asked by an ordinary program
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
}

}  // namespace platform
