#include "platform/x11/x11_pointer_range.h"

#include <X11/Xlib.h>

#include "platform/x11/x11_sdl_connection.h"

namespace platform {

void XWidenSdlPointerRange(int modeWidth, int modeHeight) {
    const SdlXConnection x;
    if (!x || !x.ManagedWindow()) return;
    XEvent e{};
    e.xconfigure.type = ConfigureNotify;
    e.xconfigure.send_event = True;
    e.xconfigure.display = x.Connection();
    e.xconfigure.event = x.ManagedWindow();
    e.xconfigure.window = x.ManagedWindow();
    e.xconfigure.width = modeWidth + 1;
    e.xconfigure.height = modeHeight + 1;
    // Read by SDL at its next look at the queue, before anything the server
    // sends after now.
    XPutBackEvent(x.Connection(), &e);
}

}  // namespace platform
