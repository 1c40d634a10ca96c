#include "platform/x11/x11_full_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_sdl_connection.h"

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

void XAskWindowPlace(int x, int y, int width, int height) {
    const SdlXConnection x11;
    if (!x11 || !x11.ManagedWindow()) return;
    Display* d = x11.Connection();
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x11.ManagedWindow();
    e.xclient.message_type = XInternAtom(d, "_NET_MOVERESIZE_WINDOW", False);
    e.xclient.format = 32;
    // x, y, width and height given; the window's own gravity; asked by an
    // ordinary program.
    e.xclient.data.l[0] = (1L << 8) | (1L << 9) | (1L << 10) | (1L << 11) | (1L << 12);
    e.xclient.data.l[1] = x;
    e.xclient.data.l[2] = y;
    e.xclient.data.l[3] = width;
    e.xclient.data.l[4] = height;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
}

}  // namespace platform
