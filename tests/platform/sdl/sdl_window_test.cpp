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
    // SDL's own key repeat, which ends only on a release of the press's
    // symbol, is off: the window repeats a held key itself.
    int delay = -1, interval = -1;
    SDL_GetKeyRepeat(&delay, &interval);
    EXPECT_EQ(delay, 0);
    EXPECT_EQ(interval, 0);
    const unsigned gen = w->ContextGeneration();
    // The same mode again changes nothing.
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    EXPECT_EQ(w->ContextGeneration(), gen);
    // Full screen keeps the GL context.
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    EXPECT_EQ(w->ContextGeneration(), gen);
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

// The window tells when the pointer leaves it and when it comes back.
TEST(SdlWindow, TellsWhenThePointerLeavesAndComesBack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    const int dw = w->DesktopWidth(), dh = w->DesktopHeight();
    if (dw < 1024 + 40 || dh < 768 + 40) GTEST_SKIP() << "no room beside the window";
    // Windowed windows are centred on the desktop.
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    const ::Window root = DefaultRootWindow(d);
    using T = platform::WindowEvent::Type;
    // Polls until an event of that type arrives (true) or `tries` times 10 ms pass.
    auto await = [&](T type, int tries = 300) {
        for (int i = 0; i < tries; ++i) {
            platform::WindowEvent e;
            while (w->PollEvent(e))
                if (e.type == type) return true;
            SDL_Delay(10);
        }
        return false;
    };
    XWarpPointer(d, None, root, 0, 0, 0, 0, dw / 2, dh / 2);
    XSync(d, False);
    await(T::MouseEnter, 30);  // the window starts with the pointer counted in
    XWarpPointer(d, None, root, 0, 0, 0, 0, 5, 5);
    XSync(d, False);
    EXPECT_TRUE(await(T::MouseLeave));
    XWarpPointer(d, None, root, 0, 0, 0, 0, dw / 2, dh / 2);
    XSync(d, False);
    EXPECT_TRUE(await(T::MouseEnter));
    XCloseDisplay(d);
}

}  // namespace
