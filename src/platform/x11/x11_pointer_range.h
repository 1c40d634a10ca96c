#pragma once

// The range SDL keeps pointer positions in (kept apart: Xlib's macros clash
// with the names of our own window interface).
namespace platform {

// SDL 1.2 clamps every pointer position to the size of the last
// ConfigureNotify it read that differed from the mode's, and widens the
// range again only at the next mode set. A window manager's reply to SDL's
// own move of the window carries the size from before the mode set (a
// window manager that is held up sends it whenever it runs again): after a
// switch to a larger mode the pointer would stop at the old size. Hands SDL
// a ConfigureNotify of one pixel more than the mode each way, on its own
// event queue (nothing goes to the X server), so that no position inside
// the window is clamped. SDL reports it as a resize of that size.
void XWidenSdlPointerRange(int modeWidth, int modeHeight);

}  // namespace platform
