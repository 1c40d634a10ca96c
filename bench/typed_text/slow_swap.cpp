// A measuring tool, not part of the game: loaded into the game with
// LD_PRELOAD, it makes every present take longer, as software drawing on a
// large screen does, so that each pass of the game's loop is that slow.
//   SLOW_SWAP_MS=<ms>   what each present adds (default 150)
#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

extern "C" void SDL_GL_SwapBuffers(void) {
    static const auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    static const long ms = [] {
        const char* v = std::getenv("SLOW_SWAP_MS");
        return v && std::atol(v) >= 0 ? std::atol(v) : 150L;
    }();
    real();
    timespec t{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}
