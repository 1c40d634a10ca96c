#include "platform/x11/x11_key_events_read.h"

#include <X11/Xlib.h>
#include <X11/Xlibint.h>

#include "platform/x11/x11_sdl_connection.h"

namespace platform {

namespace {

// Only SDL's connection, and only on the thread that pumps SDL's events,
// reads through these.
struct Logged {
    Display* display = nullptr;
    KeyEventsRead* log = nullptr;
    // Xlib's own reader of each core event kind, which this one calls.
    Bool (*before[LASTEvent])(Display*, XEvent*, xEvent*) = {};
} logged;

// Every core event kind is logged: one between two key events tells SDL's
// repeat rule apart.
Bool LogEvent(Display* d, XEvent* out, xEvent* wire) {
    const int type = wire->u.u.type & 0x7F;
    auto before = type < LASTEvent ? logged.before[type] : nullptr;
    const Bool kept = before ? before(d, out, wire) : False;
    if (!kept || d != logged.display || !logged.log) return kept;
    if (type == KeyPress || type == KeyRelease)
        logged.log->Read(type == KeyPress, static_cast<int>(out->xkey.keycode), static_cast<uint32_t>(out->xkey.time));
    else
        logged.log->ReadOther();
    return kept;
}

// The core event kinds, from the first after the error and reply codes to
// the last before the generic event.
constexpr int kFirstEvent = KeyPress;
constexpr int kLastEvent = MappingNotify;

}  // namespace

bool LogXKeyEventsRead(KeyEventsRead* log) {
    const SdlXConnection x;
    if (!x) return false;
    if (logged.display == x.Connection()) {
        logged.log = log;
        return true;
    }
    logged.display = x.Connection();
    logged.log = log;
    for (int type = kFirstEvent; type <= kLastEvent; ++type)
        logged.before[type] = XESetWireToEvent(logged.display, type, LogEvent);
    return true;
}

void StopLoggingXKeyEventsRead() {
    const SdlXConnection x;
    if (x && logged.display == x.Connection()) {
        for (int type = kFirstEvent; type <= kLastEvent; ++type)
            XESetWireToEvent(logged.display, type, logged.before[type]);
    }
    logged = Logged();
}

}  // namespace platform
