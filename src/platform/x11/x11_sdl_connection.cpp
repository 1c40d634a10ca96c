/*
 * Takes SDL's X11 connection and window ids from SDL's window-manager info, holding SDL's display
 * lock from construction until destruction.
 */
#include "platform/x11/x11_sdl_connection.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

namespace platform {

SdlXConnection::SdlXConnection() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The checks come before the lock, so an empty object takes nothing and releases nothing.
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    if (info.info.x11.lock_func) info.info.x11.lock_func();
    display_ = info.info.x11.display;
    window_ = info.info.x11.window;
    wmWindow_ = info.info.x11.wmwindow;
    unlock_ = info.info.x11.unlock_func;
}

SdlXConnection::~SdlXConnection() {
    if (display_ && unlock_) unlock_();
}

}  // namespace platform
