#pragma once
#include <cstdint>

// The SDL window's X11 side. Another program (a window manager's "kill",
// xkill, a stray tool) may destroy our window or close our display
// connection under us; Xlib's default reaction is to print a protocol dump
// and end the process with status 1. Instead a destroyed window reads as the
// user closing it, so the game runs its ordinary exit, and a lost connection
// ends the process with one clear line. One error handler does it all, for
// the whole process.
namespace platform {

class SdlXConnection;

// Call after every SDL_SetVideoMode: notes the ids of the game's X windows
// and puts the error handlers in place.
void WatchXWindow();

// Call when the video is shut down: the windows noted so far are gone with
// their connection, and their ids may be handed out again.
void ForgetXWindows();

// True once an X request failed because our window no longer exists.
bool XWindowLost();

// A question about windows that are not the game's own (the window
// manager's, other programs'), asked on SDL's connection while it is held:
// those windows may vanish at any moment, and an error about one while the
// question runs only means "cannot tell" (the request that met it reports
// failure), never the end of the process. Errors about the game's own
// windows are handled as always, as are errors of requests sent before the
// question (they are waited for first).
class XQuestionAboutOthers {
public:
    explicit XQuestionAboutOthers(const SdlXConnection& x);
    // Waits for the answers, then errors go their usual way again.
    ~XQuestionAboutOthers();
    XQuestionAboutOthers(const XQuestionAboutOthers&) = delete;
    XQuestionAboutOthers& operator=(const XQuestionAboutOthers&) = delete;

private:
    const SdlXConnection& x_;
};

// The pointer's position relative to the game's drawing window; false when
// it is on another screen or the window is unknown.
bool XPointerPosition(int* x, int* y);

// Gives the window its icon in the form today's desktops read
// (_NET_WM_ICON: width, height, then 0xAARRGGBB words, top row first).
void SetXWindowIcon(const uint32_t* argb, int width, int height);

}  // namespace platform
