// The SDL window across a switch from a window to full screen, on a real
// display (the test script runs these under Xvfb): what it keeps, where the
// pointer reaches and what the first frame after shows.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/window.h"

// After our headers: Xlib's macros would clash with their names.
#include <GL/glx.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const char* kClass = "JigsawModeSwitchTest";

// The top-level window of that class, or None.
::Window WindowOfClass(Display* d, const char* name) {
    ::Window root = None, parent = None, found = None;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return None;
    for (unsigned i = 0; i < count && found == None; ++i) {
        XClassHint hint{};
        if (!XGetClassHint(d, children[i], &hint)) continue;
        if (hint.res_class && std::string(hint.res_class) == name) found = children[i];
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
    }
    if (children) XFree(children);
    return found;
}

// Polls until a pointer move arrives (true, its position in x, y) or
// `tries` times 10 ms pass.
bool AwaitMove(platform::Window& w, int* x, int* y, int tries = 300) {
    for (int i = 0; i < tries; ++i) {
        platform::WindowEvent e;
        bool moved = false;
        while (w.PollEvent(e))
            if (e.type == platform::WindowEvent::Type::MouseMove) {
                *x = e.x;
                *y = e.y;
                moved = true;
            }
        if (moved) return true;
        SDL_Delay(10);
    }
    return false;
}

// SDL's two windows and the GL context in use.
struct Windows {
    unsigned long drawing = 0, managed = 0;
    GLXContext context = nullptr;
    bool operator==(const Windows& o) const {
        return drawing == o.drawing && managed == o.managed && context == o.context;
    }
};
Windows Current() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    Windows w;
    if (SDL_GetWMInfo(&info) > 0) {
        w.drawing = info.info.x11.window;
        w.managed = info.info.x11.wmwindow;
    }
    w.context = glXGetCurrentContext();
    return w;
}

// A switch between a window and full screen only sizes the window: SDL
// makes no window anew (it would wait without end for a window manager that
// is held up to show it) and the GL context, with what it holds, stays.
TEST(SdlWindow, KeepsItsWindowsAndContextAcrossSwitchesBetweenAWindowAndFullScreen) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const Windows first = Current();
    ASSERT_NE(first.drawing, 0u);
    ASSERT_NE(first.context, nullptr);
    ASSERT_TRUE(w->SetMode(w->DesktopWidth(), w->DesktopHeight(), true));
    EXPECT_TRUE(Current() == first) << "to full screen";
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    EXPECT_TRUE(Current() == first) << "back to a window";
    EXPECT_FALSE(w->IsFullScreen());
    EXPECT_EQ(w->ClientWidth(), 1024);
}

// A window manager answers a move it was asked for before a resize with the
// window's size from before (ICCCM's synthetic ConfigureNotify); after a
// switch to full screen that size is the old window's. The pointer still
// reaches every pixel of full screen, also where the old window was as wide
// or as high as the desktop.
TEST(SdlWindow, ThePointerReachesAllOfFullScreenAfterAWindowManagerToldTheOldSize) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    const int dw = w->DesktopWidth(), dh = w->DesktopHeight();
    if (dw < 1024 + 120 || dh < 768 + 120) GTEST_SKIP() << "full screen is not larger than the window";
    w->SetClassName(kClass);
    const struct {
        const char* what;
        int w, h;
    } windows[] = {
        {"smaller both ways", 1024, 768},
        {"as wide as the desktop", dw, dh - 120},
        {"as high as the desktop", dw - 120, dh},
    };
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (const auto& old : windows) {
        ASSERT_TRUE(w->SetMode(old.w, old.h, false)) << old.what;
        ASSERT_TRUE(w->SetMode(dw, dh, true)) << old.what;
        const ::Window game = WindowOfClass(d, kClass);
        ASSERT_NE(game, static_cast<::Window>(None)) << old.what;

        XEvent stale{};
        stale.xconfigure.type = ConfigureNotify;
        stale.xconfigure.event = game;
        stale.xconfigure.window = game;
        stale.xconfigure.width = old.w;
        stale.xconfigure.height = old.h;
        XSendEvent(d, game, False, StructureNotifyMask, &stale);
        XSync(d, False);
        // The window reads it with its next messages.
        int x = -1, y = -1;
        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, dw / 2, dh / 2);
        XSync(d, False);
        ASSERT_TRUE(AwaitMove(*w, &x, &y)) << old.what;

        XWarpPointer(d, None, DefaultRootWindow(d), 0, 0, 0, 0, dw - 5, dh - 5);
        XSync(d, False);
        ASSERT_TRUE(AwaitMove(*w, &x, &y)) << old.what;
        EXPECT_EQ(x, dw - 5) << old.what;
        EXPECT_EQ(y, dh - 5) << old.what;
    }
    XCloseDisplay(d);
}

// The colour the X server shows at a pixel of the window the game draws in.
unsigned long ShownPixel(Display* d, unsigned long window, int x, int y) {
    XImage* image = XGetImage(d, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xDEADBEEFu;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFFu;
    XDestroyImage(image);
    return pixel;
}

// The first frame drawn at a larger size after a mode switch is shown whole,
// also where the old size's next frame was begun (drawn into, or read back)
// when the switch came: Mesa's software drivers take a window's new size
// only at a swap, and would draw that frame into buffers of the old size.
TEST(SdlWindow, TheFirstFrameAfterAModeSwitchIsShownWhole) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    auto w = platform::MakeSdlWindow();
    w->SetPresentPacing(false);
    const int dw = w->DesktopWidth(), dh = w->DesktopHeight();
    const struct {
        const char* what;
        int fromW, fromH, toW, toH;
        bool fullScreen;
    } switches[] = {
        {"to a larger window", 320, 240, 640, 480, false},
        {"to full screen", 640, 480, dw, dh, true},
    };
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    for (const auto& s : switches) {
        ASSERT_TRUE(w->SetMode(s.fromW, s.fromH, false)) << s.what;
        glViewport(0, 0, s.fromW, s.fromH);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        w->SwapBuffers();
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);  // the next frame, begun
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();

        ASSERT_TRUE(w->SetMode(s.toW, s.toH, s.fullScreen)) << s.what;
        glViewport(0, 0, s.toW, s.toH);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        w->SwapBuffers();
        glFinish();
        XSync(glXGetCurrentDisplay(), False);
        const unsigned long drawing = Current().drawing;
        const int xs[] = {0, s.toW / 2, s.toW - 1}, ys[] = {0, s.toH / 2, s.toH - 1};
        for (int x : xs)
            for (int y : ys)
                EXPECT_EQ(ShownPixel(d, drawing, x, y), 0x00FF00u)
                    << s.what << " at " << x << "," << y;
    }
    XCloseDisplay(d);
}

}  // namespace
