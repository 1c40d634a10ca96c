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

Bool SyncValues(Display*, GLXDrawable, int64_t* ust, int64_t* msc, int64_t* sbc) {
    *ust = 0;
    *msc = gRefreshes;
    *sbc = 0;
    return True;
}

Bool MscRate(Display*, GLXDrawable, int32_t* numerator, int32_t* denominator) {
    *numerator = gDriver.refreshHz;
    *denominator = 1;
    return gDriver.refreshHz > 0 ? True : False;
}

}  // namespace

namespace presenttest {

void SetDriver(const Driver& driver) { gDriver = driver; }
int Finishes() { return gFinishes; }
void ResetFinishes() { gFinishes = 0; }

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

extern "C" void SDL_GL_SwapBuffers(void) {
    if (gDriver.counts && gDriver.swapWaits) ++gRefreshes;
}

extern "C" const char* glXQueryExtensionsString(Display*, int) {
    return gDriver.counts ? "GLX_ARB_get_proc_address GLX_OML_sync_control"
                          : "GLX_ARB_get_proc_address GLX_EXT_swap_control";
}

extern "C" void (*glXGetProcAddressARB(const GLubyte* name))() {
    const char* n = reinterpret_cast<const char*>(name);
    if (std::strcmp(n, "glXGetSyncValuesOML") == 0)
        return reinterpret_cast<void (*)()>(&SyncValues);
    if (std::strcmp(n, "glXGetMscRateOML") == 0) return reinterpret_cast<void (*)()>(&MscRate);
    static const auto real = Real<void (*(*)(const GLubyte*))()>("glXGetProcAddressARB");
    return real ? real(name) : nullptr;
}

// Recorded, then slept.
extern "C" int nanosleep(const struct timespec* asked, struct timespec* left) {
    if (gRecording && std::this_thread::get_id() == gRecordingThread)
        gSleepsUs.push_back(asked->tv_sec * int64_t{1000000} + asked->tv_nsec / 1000);
    static const auto real = Real<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
    return real(asked, left);
}
