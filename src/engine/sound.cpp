#include "engine/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/process.h"

static_assert(AUDIO_S16LSB == 0x8010, "sample format constant");

namespace VUZ {
namespace {

// Making a sound while the device is open but SDL's audio subsystem is not
// running is a broken state the game cannot recover from.
void RequireAudioSubsystem() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        std::printf("))))))))))))))))((((((((((((((((((((((((((\n");
        // Sounds are made on the loader thread: end at once, without running
        // static destructors under the main thread's feet.
        platform::QuickExit(200);
    }
}

}  // namespace

ST_A::ST_A(const char* path) {
    RequireAudioSubsystem();
    if (!path) return;
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) problem = Mix_GetError();
}

ST_A::ST_A(const char* buffer, unsigned int size) {
    RequireAudioSubsystem();
    if (!buffer || size == 0 || size > static_cast<unsigned int>(INT_MAX)) return;
    SDL_RWops* rw = SDL_RWFromConstMem(buffer, static_cast<int>(size));
    if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) problem = Mix_GetError();
}

ST_A::~ST_A() {
    if (chunk) Mix_FreeChunk(chunk);
}

int ST_A::Render(int) {
    if (!chunk) return 0;
    const int got = Mix_PlayChannelTimed(-1, chunk, loops, -1);
    // Only a start that actually happened gives the sound its channel.
    if (!multiStream && got >= 0) channel = got;
    return 0;
}

int ST_A::Stop() {
    if (chunk) Mix_HaltChannel(channel);
    return 0;
}

int ST_A::Pause() {
    if (chunk) Mix_Pause(channel);
    return 0;
}

int ST_A::Resume() {
    if (chunk) Mix_Resume(channel);
    return 0;
}

void ST_A::setVolume(float v) {
    if (!chunk) return;
    if (!(v > 0.0f)) v = 0.0f;  // also NaN
    if (v > 1.0f) v = 1.0f;
    Mix_VolumeChunk(chunk, static_cast<int>(v * 128.0f));
}

int ST_A::Volume() const { return chunk ? Mix_VolumeChunk(chunk, -1) : -1; }

ST_SS::ST_SS() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::printf("Audio init error: %s\n", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) != 0) {
        std::printf("Audio open error: %s\n", Mix_GetError());
        return;
    }
    open = true;
}

ST_SS::~ST_SS() {
    if (open) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ST_A* ST_SS::GetSound(const char* path) {
    if (!open) return nullptr;
    return new ST_A(path);
}

ST_A* ST_SS::GetSound(const char* buffer, unsigned int size) {
    if (!open) return nullptr;
    return new ST_A(buffer, size);
}

}  // namespace VUZ
