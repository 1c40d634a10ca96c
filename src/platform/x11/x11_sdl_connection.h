#pragma once
#include <X11/Xlib.h>

// SDL's own connection to the X server and the game's two X windows, for the
// X11 side of the platform layer only (Xlib's macros clash with the names of
// our own window interface). SDL asks anyone who uses its connection beside
// it to hold its lock: the accessor holds it for its whole life.
namespace platform {

class SdlXConnection {
public:
    // Empty when SDL's video does not run (yet) or runs on something else
    // than X11.
    SdlXConnection();
    ~SdlXConnection();
    SdlXConnection(const SdlXConnection&) = delete;
    SdlXConnection& operator=(const SdlXConnection&) = delete;

    explicit operator bool() const { return display_ != nullptr; }
    ::Display* Connection() const { return display_; }
    // The window the game draws in.
    ::Window DrawingWindow() const { return window_; }
    // The outer window around it that the window manager manages: it takes
    // the focus and carries the title, the icon and the window states.
    // None before the first mode set.
    ::Window ManagedWindow() const { return wmWindow_; }

private:
    ::Display* display_ = nullptr;
    ::Window window_ = None;
    ::Window wmWindow_ = None;
    void (*unlock_)() = nullptr;
};

}  // namespace platform
