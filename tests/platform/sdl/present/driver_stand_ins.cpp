#include "driver_stand_ins.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <time.h>

#include <cstring>
#include <thread>

namespace {

presenttest::Driver gDriver;
int64_t gRefreshes = 0;
int gFinishes = 0;
bool gRecording = false;
std::thread::id gRecordingThread;
std::vector<int64_t> gSleepsUs;

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The functions of an extension the driver does not offer are handed out all
// the same and fail, as Mesa's are.
bool OffersOml() { return gDriver.counts && !gDriver.sgi; }
bool OffersSgi() { return gDriver.counts && gDriver.sgi; }

// msc is the refresh count the waiting swaps advance; ust and sbc stay 0.
Bool SyncValues(Display*, GLXDrawable, int64_t* ust, int64_t* msc, int64_t* sbc) {
    if (!OffersOml()) return False;
    *ust = 0;
    *msc = gRefreshes;
    *sbc = 0;
    return True;
}

// The rate is the numerator over the denominator: refreshHz 60000 with rateDenominator 1001 tells
// about 59.94 Hz. A refreshHz of 0 gives False, as no rate.
Bool MscRate(Display*, GLXDrawable, int32_t* numerator, int32_t* denominator) {
    if (!OffersOml()) return False;
    *numerator = gDriver.refreshHz;
    *denominator = gDriver.rateDenominator;
    return gDriver.refreshHz > 0 ? True : False;
}

// On success the count is handed out with 0; otherwise the call fails with the GLX bad-context
// code.
int VideoSync(unsigned int* count) {
    constexpr int kBadContext = 5;  // GLX_BAD_CONTEXT
    if (!OffersSgi()) return kBadContext;
    *count = static_cast<unsigned int>(gRefreshes);
    return 0;
}

}  // namespace

namespace presenttest {

void SetDriver(const Driver& driver) { gDriver = driver; }
int Finishes() { return gFinishes; }
void ResetFinishes() { gFinishes = 0; }

// Earlier records are dropped, and only this thread's sleeps are taken in from now on.
void StartRecordingSleeps() {
    gSleepsUs.clear();
    gRecordingThread = std::this_thread::get_id();
    gRecording = true;
}

std::vector<int64_t> StopRecordingSleeps() {
    gRecording = false;
    return gSleepsUs;
}

}  // namespace presenttest

// Counted, then passed on to the driver.
extern "C" void glFinish(void) {
    ++gFinishes;
    static const auto real = Real<void (*)()>("glFinish");
    if (real) real();
}

// Without machines nothing is drawn or shown; only a counting driver whose swap waits moves its
// count, one per swap.
extern "C" void SDL_GL_SwapBuffers(void) {
    if (gDriver.machines) {
        static const auto real = Real<void (*)()>("SDL_GL_SwapBuffers");
        real();
        return;
    }
    if (gDriver.counts && gDriver.swapWaits) ++gRefreshes;
}

extern "C" const char* glXQueryExtensionsString(Display* display, int screen) {
    if (gDriver.machines) {
        static const auto real = Real<const char* (*)(Display*, int)>("glXQueryExtensionsString");
        return real(display, screen);
    }
    // A driver that does not count offers swap control alone, so no refresh count is found.
    if (!gDriver.counts) return "GLX_ARB_get_proc_address GLX_EXT_swap_control";
    return gDriver.sgi ? "GLX_ARB_get_proc_address GLX_SGI_video_sync"
                       : "GLX_ARB_get_proc_address GLX_OML_sync_control";
}

extern "C" void (*glXGetProcAddressARB(const GLubyte* name))() {
    const char* n = reinterpret_cast<const char*>(name);
    if (!gDriver.machines) {
        if (std::strcmp(n, "glXGetSyncValuesOML") == 0)
            return reinterpret_cast<void (*)()>(&SyncValues);
        if (std::strcmp(n, "glXGetMscRateOML") == 0) return reinterpret_cast<void (*)()>(&MscRate);
        if (std::strcmp(n, "glXGetVideoSyncSGI") == 0)
            return reinterpret_cast<void (*)()>(&VideoSync);
    }
    static const auto real = Real<void (*(*)(const GLubyte*))()>("glXGetProcAddressARB");
    return real ? real(name) : nullptr;
}

// Recorded, then slept.
extern "C" int nanosleep(const struct timespec* asked, struct timespec* left) {
    // Nanoseconds are cut to whole microseconds: 1 s and 2500 ns is logged as 1000002. The sleep
    // is done either way.
    if (gRecording && std::this_thread::get_id() == gRecordingThread)
        gSleepsUs.push_back(asked->tv_sec * int64_t{1000000} + asked->tv_nsec / 1000);
    static const auto real = Real<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
    return real(asked, left);
}
