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
#include "platform/x11/x11_input_focus.h"
#include "platform/x11/x11_sdl_connection.h"
#include "platform/x11/x11_window_watch.h"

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

// One X error handler for the whole process. While the focus is asked, an
// error about another program's window (it may vanish at any moment) only
// means "cannot tell"; one about the game's own window is the window lost,
// there as everywhere else.
TEST(SdlWindowLost, WhileTheFocusIsAskedOnlyErrorsAboutOtherProgramsWindowsAreIgnored) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const struct Case {
        const char* what;
        bool ours;  // the window destroyed is the game's own
    } cases[] = {
        {"the game's window destroyed under it: lost, and a close message at once", true},
        {"another program's window gone: nothing lost, the program goes on", false},
    };
    for (const Case& c : cases) {
        auto w = platform::MakeSdlWindow();
        ASSERT_TRUE(w->SetMode(1024, 768, false)) << c.what;
        Display* other = XOpenDisplay(nullptr);
        ASSERT_NE(other, nullptr) << c.what;
        const ::Window gone =
            c.ours ? ManagedWindowId()
                   : XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
        ASSERT_NE(gone, 0u) << c.what;
        XDestroyWindow(other, gone);
        XSync(other, False);
        XCloseDisplay(other);

        if (c.ours) {
            EXPECT_EQ(platform::XHasInputFocus(), std::nullopt) << c.what;
        } else {
            // What the focus question does when the window holding the
            // focus vanishes under it.
            const platform::SdlXConnection x;
            ASSERT_TRUE(x) << c.what;
            const platform::XQuestionAboutOthers question(x);
            XWindowAttributes a;
            EXPECT_EQ(XGetWindowAttributes(x.Connection(), gone, &a), 0) << c.what;
        }
        EXPECT_EQ(platform::XWindowLost(), c.ours) << c.what;
        bool closed = false;
        platform::WindowEvent e;
        for (int guard = 0; guard < 1000 && w->PollEvent(e); ++guard)
            if (e.type == platform::WindowEvent::Type::Close) closed = true;
        EXPECT_EQ(closed, c.ours) << c.what;
    }
}

}  // namespace
