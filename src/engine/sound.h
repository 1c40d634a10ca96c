#pragma once
#include <cstdint>
#include <string>

// SDL_mixer's chunk, kept opaque here so that only the sound code sees SDL.
struct Mix_Chunk;

namespace VUZ {

// One loaded sound. It plays on the first free mixer channel whenever asked,
// can repeat forever, and can be stopped, paused and resumed through the
// channel of its last start. Every operation accepts a null sound (called
// through a null pointer is not allowed, but callers test for null) and an
// object without chunk, and then does nothing and returns 0.
class ST_A {
public:
    // Loads a whole sound file (WAV or Ogg Vorbis).
    explicit ST_A(const char* path);
    // Decodes a sound held in memory whole; the buffer is not needed afterwards.
    ST_A(const char* buffer, unsigned int size);
    ~ST_A();
    ST_A(const ST_A&) = delete;
    ST_A& operator=(const ST_A&) = delete;

    // Plays the sound (again, on a further channel when already playing).
    int Render(int);
    int Stop();
    int Pause();
    int Resume();
    void setRepeat(bool repeat) { loops = repeat ? -1 : 0; }
    void setMultistriam(bool multi) { multiStream = multi; }
    // v in 0..1; the chunk's volume becomes int(v * 128).
    void setVolume(float v);

    bool Loaded() const { return chunk != nullptr; }
    // Why there is no chunk, in the mixer's words ("" when it is loaded).
    const std::string& Problem() const { return problem; }
    int Channel() const { return channel; }
    int Loops() const { return loops; }
    bool MultiStream() const { return multiStream; }
    // The chunk's mixer volume 0..128, or -1 without chunk.
    int Volume() const;

private:
    Mix_Chunk* chunk = nullptr;
    std::string problem;
    bool multiStream = false;
    int loops = 0;
    int channel = -1;
};

// The sound system: opens the audio device (22050 Hz, signed 16-bit
// little-endian, stereo, 2048-sample chunks) and makes sound objects. When
// the device cannot be opened every sound is null and the game runs silent.
class ST_SS {
public:
    ST_SS();
    ~ST_SS();
    ST_SS(const ST_SS&) = delete;
    ST_SS& operator=(const ST_SS&) = delete;

    // A new sound from a file, or null when the device is not open. A file
    // that cannot be decoded still gives an object, without chunk.
    ST_A* GetSound(const char* path);
    // The same from a memory buffer (a pack entry) and its size.
    ST_A* GetSound(const char* buffer, unsigned int size);

    bool IsOpen() const { return open; }

    int frequency = 22050;
    uint16_t format = 0x8010;  // AUDIO_S16LSB
    int channels = 2;
    int chunkSize = 2048;

private:
    bool open = false;
};

}  // namespace VUZ
