/*
 * Reads where the game's managed X window lies and how wide the window manager's frame around it
 * is, moves that window, tells whether a manager offers full screen, and sets or clears the Motif
 * decoration hints. Each entry opens its own SdlXConnection, so SDL's lock is held only while the
 * call runs. The three that touch the game's window also return early once XWindowLost reports it
 * gone. Requests about windows that may belong to other programs run inside an
 * XQuestionAboutOthers, so an error about one only makes that request fail.
 */
#include "platform/x11/x11_window_frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/x11/x11_sdl_connection.h"
#include "platform/x11/x11_window_watch.h"

namespace platform {

namespace {

// The property's 32-bit items (longs, as Xlib hands them), at most `most`.
std::vector<long> LongsOf(Display* d, ::Window w, const char* name, Atom type, long most) {
    std::vector<long> out;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(d, name, False);
    // A property that is missing, of another type or not 32-bit leaves the result empty.
    if (XGetWindowProperty(d, w, property, 0, most, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && actualType == type && format == 32) {
        // With format 32, Xlib hands each item as a long whatever the width of long, so the buffer
        // is read as longs.
        const long* items = reinterpret_cast<const long*>(data);
        out.assign(items, items + count);
    }
    // The buffer is freed whenever one came back, whether or not the checks passed.
    if (data) XFree(data);
    return out;
}

// The child of the root window that holds w: the manager's frame, or w.
::Window TopLevel(Display* d, ::Window w) {
    // Climbs one parent at a time until the parent is the root or none; a failed query, as for a
    // window that vanished meanwhile, gives None.
    for (;;) {
        ::Window root = None, parent = None;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == root || parent == None) return w;
        w = parent;
    }
}

// Someone manages the top-level windows (a window manager runs, maybe held
// up).
bool ManagerRuns(Display* d) {
    XWindowAttributes root{};
    // Only one client may select SubstructureRedirect on the root, and all_event_masks joins every
    // client's masks, so the bit shows that a manager holds it.
    return XGetWindowAttributes(d, DefaultRootWindow(d), &root) &&
           (root.all_event_masks & SubstructureRedirectMask);
}

}  // namespace

std::optional<XWindowPlace> XReadWindowPlace() {
    const SdlXConnection x;
    if (!x || !x.ManagedWindow() || XWindowLost()) return std::nullopt;
    Display* d = x.Connection();
    const ::Window w = x.ManagedWindow();
    const ::Window root = DefaultRootWindow(d);
    XWindowPlace out;
    ::Window child = None;
    XWindowAttributes own{};
    // The translated origin is the window's top-left inside its border, in root coordinates.
    if (!XGetWindowAttributes(d, w, &own) ||
        !XTranslateCoordinates(d, w, root, 0, 0, &out.window.x, &out.window.y, &child))
        return std::nullopt;
    // Iconified, or not shown yet: where it lies says nothing.
    if (own.map_state != IsViewable) return out;
    // The items come as left, right, top, bottom; when the manager sets them they are taken as
    // they stand.
    const std::vector<long> extents = LongsOf(d, w, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);
    if (extents.size() == 4) {
        out.frame = FrameExtents{static_cast<int>(extents[0]), static_cast<int>(extents[1]),
                                 static_cast<int>(extents[2]), static_cast<int>(extents[3])};
        return out;
    }
    // The manager's frame window, which may vanish while it is asked about.
    const XQuestionAboutOthers question(x);
    const ::Window top = TopLevel(d, w);
    // The window vanished during the climb: its place is known, its frame is not.
    if (top == None) return out;
    if (top == w) {
        // Straight on the root with no manager means no frame at all (empty extents); with a
        // manager running it has not framed the window yet, so the frame stays unknown.
        if (!ManagerRuns(d)) out.frame = FrameExtents{};
        return out;
    }
    XWindowAttributes frame{};
    if (!XGetWindowAttributes(d, top, &frame)) return out;
    const int outerW = frame.width + 2 * frame.border_width;
    const int outerH = frame.height + 2 * frame.border_width;
    const int ownW = own.width + 2 * own.border_width, ownH = own.height + 2 * own.border_width;
    // The border is subtracted to go from the window's inner origin to its outer corner, measured
    // from the frame's corner.
    const int left = out.window.x - own.border_width - frame.x;
    const int top_ = out.window.y - own.border_width - frame.y;
    // For example, a frame at 100, 50 sized 820 by 630 around an 800 by 600 window at 110, 80 (no
    // borders) gives left 10, right 10, top 30, bottom 0.
    out.frame = FrameExtents{left, outerW - ownW - left, top_, outerH - ownH - top_};
    return out;
}

void XMoveFrameTo(int x, int y) {
    const SdlXConnection c;
    if (!c || !c.ManagedWindow() || XWindowLost()) return;
    XMoveWindow(c.Connection(), c.ManagedWindow(), x, y);
    // The flush sends the move at once without waiting for any reply.
    XFlush(c.Connection());
}

bool XManagerHasFullScreen() {
    const SdlXConnection x;
    if (!x) return false;
    Display* d = x.Connection();
    const ::Window root = DefaultRootWindow(d);
    // A manager that ended leaves its properties behind: its check window
    // goes with it.
    const XQuestionAboutOthers question(x);
    const std::vector<long> check = LongsOf(d, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    if (check.empty() || !check[0]) return false;
    const std::vector<long> self =
        LongsOf(d, static_cast<::Window>(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    // The check window must name itself; a root property left by a manager that ended points at a
    // window that is gone or no longer does.
    if (self.empty() || self[0] != check[0]) return false;
    const Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    // At most 4096 supported atoms are read; a longer list is cut there.
    for (long a : LongsOf(d, root, "_NET_SUPPORTED", XA_ATOM, 4096))
        if (static_cast<Atom>(a) == full) return true;
    return false;
}

void XDropFrame(bool drop) {
    const SdlXConnection x;
    if (!x || !x.ManagedWindow() || XWindowLost()) return;
    Display* d = x.Connection();
    const Atom motif = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    if (drop) {
        // flags: the decorations are given; functions, decorations (none),
        // input mode, status.
        const long hints[5] = {1L << 1, 0, 0, 0, 0};
        XChangeProperty(d, x.ManagedWindow(), motif, motif, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(hints), 5);
    } else {
        // Deleting the hints, rather than writing decorations on, leaves the manager's own choice.
        XDeleteProperty(d, x.ManagedWindow(), motif);
    }
    XFlush(d);
}

}  // namespace platform
