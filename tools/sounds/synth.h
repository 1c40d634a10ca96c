#pragma once
#include <cstdint>
#include <vector>

namespace soundtool {

constexpr int kRate = 22050;

// One channel of samples; adding past the end either grows the buffer or,
// for loops, wraps round to the start.
struct Track {
    std::vector<float> samples;
    bool wrap = false;

    explicit Track(double seconds = 0.0, bool wraps = false);
    void Add(std::int64_t index, float value);
    std::int64_t Size() const { return static_cast<std::int64_t>(samples.size()); }
};

// A tone with harmonics: frequency glides exponentially from `freq` to
// `freqEnd` over `glide` seconds; the envelope rises over `attack`, decays
// with time constant `decay` and is released linearly to silence at `length`.
struct Tone {
    double freq = 440.0;
    double freqEnd = 0.0;  // 0: no glide
    double glide = 0.0;
    double amp = 0.5;
    double attack = 0.004;
    double decay = 0.2;
    double length = 0.3;
    double release = 0.02;
    // Harmonic multiplier, relative level, decay factor (1 = same decay).
    struct Partial {
        double mult, level, decayScale;
    };
    std::vector<Partial> partials{{1.0, 1.0, 1.0}};
};

// Noise through a state-variable filter whose centre glides from `centre`
// to `centreEnd` (band-pass; `lowpass` turns it into low-pass output).
struct Noise {
    double amp = 0.3;
    double attack = 0.003;
    double decay = 0.1;
    double length = 0.2;
    double release = 0.02;
    double centre = 1500.0;
    double centreEnd = 0.0;  // 0: fixed
    double damping = 1.0;    // lower = narrower band
    bool lowpass = false;
    std::uint32_t seed = 1;
};

void AddTone(Track& t, double start, const Tone& tone, double gain = 1.0);
void AddNoise(Track& t, double start, const Noise& noise, double gain = 1.0);

// Scales so the largest magnitude over all channels equals `peak`.
void Normalize(std::vector<Track*> channels, float peak);
// Short linear fades at both ends so a clip starts and stops without a click.
void FadeEdges(Track& t, double fadeIn, double fadeOut);

double MidiToHz(double note);

// Small deterministic generator so every build makes identical sounds.
class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t Next();
    double Uniform();  // [0, 1)
    int Below(int n);  // [0, n)

private:
    std::uint32_t state_;
};

}  // namespace soundtool
