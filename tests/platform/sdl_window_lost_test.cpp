// The SDL window destroyed under the game by another X client (a window
// manager's kill, xkill): the game must see a close message and live on to
// run its exit, not be ended by Xlib's default error handler.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/clock.h"

namespace {

// The game window's outer X window (the one a window manager manages).
unsigned long ManagedWindowId() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0) return 0;
    return info.info.x11.wmwindow;
}

TEST(SdlWindowLost, DestroyedWindowReadsAsCloseAndTheProgramGoesOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const unsigned long id = ManagedWindowId();
    ASSERT_NE(id, 0u);

    // Another client destroys it.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, id);
    XSync(other, False);
    XCloseDisplay(other);

    bool closed = false;
    for (int pass = 0; pass < 200 && !closed; ++pass) {
        w->SwapBuffers();
        platform::WindowEvent e;
        while (w->PollEvent(e))
            if (e.type == platform::WindowEvent::Type::Close) closed = true;
        platform::SleepMs(5);
    }
    EXPECT_TRUE(closed);
    // Only one close message: later passes see nothing more from it.
    platform::WindowEvent e;
    int closes = 0;
    for (int pass = 0; pass < 5; ++pass) {
        w->SwapBuffers();
        while (w->PollEvent(e))
            if (e.type == platform::WindowEvent::Type::Close) ++closes;
    }
    EXPECT_EQ(closes, 0);
}

TEST(SdlWindowLost, ErrorsAboutWindowsAModeChangeReplacedAreHarmless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    SDL_SysWMinfo before;
    SDL_VERSION(&before.version);
    ASSERT_GT(SDL_GetWMInfo(&before), 0);
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    SDL_SysWMinfo after;
    SDL_VERSION(&after.version);
    ASSERT_GT(SDL_GetWMInfo(&after), 0);
    const unsigned long old[] = {before.info.x11.window, before.info.x11.wmwindow};
    const unsigned long now[] = {after.info.x11.window, after.info.x11.wmwindow};
    bool replaced = false;
    for (unsigned long id : old) {
        if (id == now[0] || id == now[1]) continue;
        replaced = true;
        // A late request about the replaced window, as a driver might send.
        XWindowAttributes a;
        XGetWindowAttributes(after.info.x11.display, id, &a);
        XSync(after.info.x11.display, False);
    }
    if (!replaced) GTEST_SKIP() << "this SDL keeps its windows across mode changes";
    w->SwapBuffers();
    platform::WindowEvent e;
    int closes = 0;
    while (w->PollEvent(e))
        if (e.type == platform::WindowEvent::Type::Close) ++closes;
    EXPECT_EQ(closes, 0);
}

}  // namespace
