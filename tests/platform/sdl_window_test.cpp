// The SDL window on a real display (the test script runs these under Xvfb).
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdlib>

#include "platform/window.h"

// After our headers: Xlib's macros would clash with their names.
#include <X11/Xlib.h>

namespace {

TEST(SdlWindow, OpensWindowedAndFullScreenAtTheDesktopSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    ASSERT_GE(w->DesktopWidth(), 1024);
    ASSERT_GE(w->DesktopHeight(), 768);
    EXPECT_FALSE(w->ListModes().empty());
    EXPECT_FALSE(w->IsOpen());
    w->SetClassName("ZEZIZID");
    w->SetTitle("Проба");
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    EXPECT_TRUE(w->IsOpen());
    EXPECT_EQ(w->ClientWidth(), 1024);
    EXPECT_EQ(w->ClientHeight(), 768);
    EXPECT_FALSE(w->IsFullScreen());
    // A held key sends repeated key-downs.
    int delay = 0, interval = 0;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_GT(delay, 0);
    EXPECT_GT(interval, 0);
    const unsigned gen = w->ContextGeneration();
    // The same mode again changes nothing.
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    EXPECT_EQ(w->ContextGeneration(), gen);
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    EXPECT_NE(w->ContextGeneration(), gen);
    EXPECT_TRUE(w->IsFullScreen());
    EXPECT_EQ(w->ClientWidth(), w->DesktopWidth());
    w->ShowCursor(false);
    w->SwapBuffers();
    platform::WindowEvent e;
    int guard = 0;
    while (w->PollEvent(e) && ++guard < 1000) {
    }
    EXPECT_FALSE(w->SetMode(0, 768, false));
}

TEST(SdlWindow, TellsWhereThePointerIsBeforeItMoves) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    // Full screen lies at 0,0: window pixels are screen pixels.
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const ::Window root = DefaultRootWindow(d);
    XWarpPointer(d, None, root, 0, 0, 0, 0, 300, 200);
    XSync(d, False);
    int x = -1, y = -1;
    // Told at once, before any motion reached the window's messages.
    EXPECT_TRUE(w->PointerState(&x, &y, nullptr));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    XCloseDisplay(d);
}

}  // namespace
