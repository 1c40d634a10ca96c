#pragma once
#include <cstdint>

// The SDL window's X11 side. Another program (a window manager's "kill",
// xkill, a stray tool) may destroy our window or close our display
// connection under us; Xlib's default reaction is to print a protocol dump
// and end the process with status 1. Instead a destroyed window reads as the
// user closing it, so the game runs its ordinary exit, and a lost connection
// ends the process with one clear line.
namespace platform {

// Call after every SDL_SetVideoMode: notes the ids of the game's X windows
// and puts the error handlers in place.
void WatchXWindow();

// Call when the video is shut down: the windows noted so far are gone with
// their connection, and their ids may be handed out again.
void ForgetXWindows();

// True once an X request failed because our window no longer exists.
bool XWindowLost();

// The pointer's position relative to the game's drawing window; false when
// it is on another screen or the window is unknown.
bool XPointerPosition(int* x, int* y);

// Gives the window its icon in the form today's desktops read
// (_NET_WM_ICON: width, height, then 0xAARRGGBB words, top row first).
void SetXWindowIcon(const uint32_t* argb, int width, int height);

}  // namespace platform
