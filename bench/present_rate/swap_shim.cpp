// A measuring tool, not part of the game: loaded into the game with
// LD_PRELOAD, it stands for a display of a given rate in front of the real
// swap, and writes down when each present returned.
//   PRESENT_SHIM_HZ=<rate>   the display's refresh rate (default 60)
//   PRESENT_SHIM_WAITS=1     the swap waits for the display's next refresh
//   PRESENT_SHIM_COUNTS=1    the driver counts refreshes: GLX_OML_sync_control
//                            with the display's count and rate
//   PRESENT_SHIM_CHEAP=1     the frame's drawing calls are dropped (a frame
//                            costs its clear and its hand-over only)
//   PRESENT_SHIM_LOG=<file>  one line per present: microseconds of the
//                            monotonic clock when it returned to the game
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Settings {
    int64_t periodNs = 1000000000 / 60;
    int hz = 60;
    bool waits = false, counts = false, cheap = false;
    FILE* log = nullptr;
    Settings() {
        if (const char* v = std::getenv("PRESENT_SHIM_HZ"); v && std::atoi(v) > 0) hz = std::atoi(v);
        periodNs = 1000000000 / hz;
        waits = std::getenv("PRESENT_SHIM_WAITS") && std::atoi(std::getenv("PRESENT_SHIM_WAITS"));
        counts = std::getenv("PRESENT_SHIM_COUNTS") && std::atoi(std::getenv("PRESENT_SHIM_COUNTS"));
        cheap = std::getenv("PRESENT_SHIM_CHEAP") && std::atoi(std::getenv("PRESENT_SHIM_CHEAP"));
        if (const char* v = std::getenv("PRESENT_SHIM_LOG")) log = std::fopen(v, "w");
    }
};

const Settings& Shim() {
    static const Settings settings;
    return settings;
}

int64_t NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * int64_t{1000000000} + ts.tv_nsec;
}

template <typename F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

Bool SyncValues(Display*, GLXDrawable, int64_t* ust, int64_t* msc, int64_t* sbc) {
    const int64_t now = NowNs();
    *ust = now / 1000;
    *msc = now / Shim().periodNs;
    *sbc = 0;
    return True;
}

Bool MscRate(Display*, GLXDrawable, int32_t* numerator, int32_t* denominator) {
    *numerator = Shim().hz;
    *denominator = 1;
    return True;
}

}  // namespace

extern "C" void SDL_GL_SwapBuffers(void) {
    static const auto real = Real<void (*)()>("SDL_GL_SwapBuffers");
    real();
    const Settings& s = Shim();
    if (s.waits) {
        const int64_t next = (NowNs() / s.periodNs + 1) * s.periodNs;
        timespec at{static_cast<time_t>(next / 1000000000), static_cast<long>(next % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
        }
    }
    if (s.log) {
        static int64_t lastFlush = 0;
        const int64_t now = NowNs();
        std::fprintf(s.log, "%lld\n", static_cast<long long>(now / 1000));
        if (now - lastFlush > 200000000) {
            std::fflush(s.log);
            lastFlush = now;
        }
    }
}

extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static const auto real = Real<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    if (!Shim().cheap) real(mode, first, count);
}

extern "C" const char* glXQueryExtensionsString(Display* display, int screen) {
    static const auto real = Real<const char* (*)(Display*, int)>("glXQueryExtensionsString");
    static std::string withCounts;
    const char* list = real(display, screen);
    if (!Shim().counts) return list;
    if (withCounts.empty()) withCounts = std::string(list ? list : "") + " GLX_OML_sync_control ";
    return withCounts.c_str();
}

extern "C" void (*glXGetProcAddressARB(const GLubyte* name))() {
    const char* n = reinterpret_cast<const char*>(name);
    if (Shim().counts && std::strcmp(n, "glXGetSyncValuesOML") == 0)
        return reinterpret_cast<void (*)()>(&SyncValues);
    if (Shim().counts && std::strcmp(n, "glXGetMscRateOML") == 0)
        return reinterpret_cast<void (*)()>(&MscRate);
    static const auto real = Real<void (*(*)(const GLubyte*))()>("glXGetProcAddressARB");
    return real(name);
}
