#include "platform/x11/x11_input_focus.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/x11/x11_sdl_connection.h"
#include "platform/x11/x11_window_watch.h"

namespace platform {

namespace {

// Window trees are shallow; a longer walk means something is wrong.
constexpr int kMaxDepth = 64;

// w's parent and root; false when w is gone.
bool ParentOf(Display* d, ::Window w, ::Window* parent, ::Window* root) {
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, root, parent, &children, &count)) return false;
    if (children) XFree(children);
    return true;
}

// The child of the root window that holds w: the window manager's frame
// around it, or w itself on a bare server. None when it cannot be told.
::Window TopLevelOf(Display* d, ::Window w, ::Window* root) {
    for (int i = 0; i < kMaxDepth && w != None; ++i) {
        ::Window parent = None;
        if (!ParentOf(d, w, &parent, root)) return None;
        if (parent == *root) return w;
        w = parent;
    }
    return None;
}

// Whether w is top or lies inside it; empty when a window on the way vanished.
std::optional<bool> Inside(Display* d, ::Window w, ::Window top, ::Window root) {
    for (int i = 0; i < kMaxDepth; ++i) {
        if (w == top) return true;
        if (w == None || w == root) return false;
        ::Window parent = None, ignored = None;
        if (!ParentOf(d, w, &parent, &ignored)) return std::nullopt;
        w = parent;
    }
    return std::nullopt;
}

// The window manager's own window (EWMH _NET_SUPPORTING_WM_CHECK on the
// root), where some managers park the focus while no program holds it, for
// instance while a window is remade; None without a manager.
::Window WindowManagersWindow(Display* d, ::Window root) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ::Window w = None;
    if (XGetWindowProperty(d, root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && type == XA_WINDOW && format == 32 && count == 1)
        w = *reinterpret_cast<::Window*>(data);
    if (data) XFree(data);
    return w;
}

std::optional<bool> FocusOf(Display* d, ::Window ours) {
    ::Window focus = None;
    int revertTo = 0;
    XGetInputFocus(d, &focus, &revertTo);
    ::Window root = None;
    const ::Window top = TopLevelOf(d, ours, &root);
    if (top == None || focus == None) return std::nullopt;
    if (focus != PointerRoot && focus != root && focus == WindowManagersWindow(d, root))
        return std::nullopt;
    if (focus == PointerRoot) {
        // The focus follows the pointer: the top-level window under it.
        ::Window rootUnder = None, child = None;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (!XQueryPointer(d, root, &rootUnder, &child, &rx, &ry, &wx, &wy, &mask) ||
            child == None)
            return std::nullopt;
        return child == top;
    }
    if (focus == root) return std::nullopt;
    return Inside(d, focus, top, root);
}

}  // namespace

std::optional<bool> XHasInputFocus() {
    if (XWindowLost()) return std::nullopt;
    const SdlXConnection x;
    if (!x || !x.ManagedWindow()) return std::nullopt;
    // The window manager's and other programs' windows may vanish at any
    // moment: asking about one that did means only "cannot tell".
    const XQuestionAboutOthers question(x);
    return FocusOf(x.Connection(), x.ManagedWindow());
}

}  // namespace platform
