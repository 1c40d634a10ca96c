#include "platform/x11_full_screen.h"

#include <X11/Xlib.h>

#include "platform/x11_sdl_connection.h"

namespace platform {

void XAskFullScreen(bool on) {
    const SdlXConnection x;
    if (!x || !x.ManagedWindow()) return;
    Display* d = x.Connection();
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
