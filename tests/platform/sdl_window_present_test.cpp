// The SDL window's present on a real display (the test script runs these under
// Xvfb), with SDL's answer for the swap interval, its swap and the driver's
// glFinish taken over here.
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
bool gDriverToldNotToWait = false;
bool gSwapWaits = false;

// While one lives, SDL reports a swap interval of 0, as for a driver told not
// to wait for the display; and yet every swap holds the caller longer than a
// refresh period, as one that waits for the display does.
struct IntervalZeroSwapWaiting {
    IntervalZeroSwapWaiting() { gDriverToldNotToWait = gSwapWaits = true; }
    ~IntervalZeroSwapWaiting() { gDriverToldNotToWait = gSwapWaits = false; }
};
}  // namespace

// Counted, then passed on to the driver.
extern "C" void glFinish(void) {
    ++gFinishes;
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glFinish"));
    if (real) real();
}

extern "C" int SDL_GL_GetAttribute(SDL_GLattr attr, int* value) {
    if (gDriverToldNotToWait && attr == SDL_GL_SWAP_CONTROL && value) {
        *value = 0;
        return 0;
    }
    static const auto real =
        reinterpret_cast<int (*)(SDL_GLattr, int*)>(dlsym(RTLD_NEXT, "SDL_GL_GetAttribute"));
    return real ? real(attr, value) : -1;
}

extern "C" void SDL_GL_SwapBuffers(void) {
    if (gSwapWaits) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    if (real) real();
}

namespace {

// Only whether the swap waits decides, never the swap interval SDL reports:
// the first present times its swap, so its drawing is finished before it;
// once the swap is found to wait, the presents are the swap alone.
TEST(SdlWindow, FinishesTheDrawingOnlyToTimeASwapWhateverIntervalSdlReports) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const IntervalZeroSwapWaiting driver;
    auto w = platform::MakeSdlWindow();
    ASSERT_TRUE(w->SetMode(1024, 768, false));
    const int expected[] = {1, 0, 0};  // finishes before each present
    for (int i = 0; i < 3; ++i) {
        gFinishes = 0;
        w->SwapBuffers();
        EXPECT_EQ(gFinishes, expected[i]) << "present " << i;
    }
}

}  // namespace
