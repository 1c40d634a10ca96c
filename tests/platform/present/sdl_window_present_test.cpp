// The SDL window's present on a real display (the test script runs these under
// Xvfb), with SDL's swap and the driver's glFinish taken over here. A program
// of its own: every window test in it runs through these stand-ins.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/window.h"

namespace {
int gFinishes = 0;
bool gSwapWaits = false;

// While one lives, every swap holds the caller longer than a refresh period,
// as one that waits for the display does.
struct SwapWaiting {
    SwapWaiting() { gSwapWaits = true; }
    ~SwapWaiting() { gSwapWaits = false; }
};
}  // namespace

// Counted, then passed on to the driver.
extern "C" void glFinish(void) {
    ++gFinishes;
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFinish"));
    if (real) real();
}

extern "C" void SDL_GL_SwapBuffers(void) {
    if (gSwapWaits) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    if (real) real();
}

namespace {

// The first present times its swap, so its drawing is finished before it;
// once the swap is found to wait, the presents are the swap alone, until the
// next mode set: that can change whether the swap waits, so the swap after it
// is timed again, whether it makes another window or full screen.
TEST(SdlWindowPresent, FinishesTheDrawingOnlyToTimeASwapTheFirstAndAfterEveryModeSet) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const SwapWaiting driver;
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const struct ModeSet {
        const char* what;
        int width, height;
        bool fullScreen;
    } modeSets[] = {
        {"a window", 800, 600, false},
        {"full screen", w->DesktopWidth(), w->DesktopHeight(), true},
        {"back to a window", 1024, 768, false},
    };
    const int expected[] = {1, 0, 0};  // finishes before each present
    for (int i = 0; i < 3; ++i) {
        gFinishes = 0;
        w->SwapBuffers();
        EXPECT_EQ(gFinishes, expected[i]) << "first mode, present " << i;
    }
    for (const ModeSet& m : modeSets) {
        ASSERT_TRUE(w->SetMode(m.width, m.height, m.fullScreen)) << m.what;
        for (int i = 0; i < 3; ++i) {
            gFinishes = 0;
            w->SwapBuffers();
            EXPECT_EQ(gFinishes, expected[i]) << m.what << ", present " << i;
        }
    }
}

}  // namespace
