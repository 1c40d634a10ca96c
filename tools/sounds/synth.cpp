/*
 * Renders tones and filtered noise sample by sample into Tracks at kRate, with both shaped by the
 * same Envelope. Track::Add sums into existing samples, so overlapping sounds mix by addition. In
 * a wrapping Track, tails past the end land at the start. Normalize and FadeEdges post-process
 * finished tracks. Random is an xorshift generator, so the same seed always yields the same noise
 * and melody choices.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundtool {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A linear attack to 1, times an exponential decay that starts after the attack, times a linear
// ramp to 0 over the final release seconds. With attack 0.01 and decay 0.1, t = 0.11 gives exp(-1)
// ≈ 0.37; with length 0.3 and release 0.02, t = 0.29 halves that.
double Envelope(double t, double attack, double decay, double length, double release) {
    if (t < 0.0 || t >= length) return 0.0;
    double e = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0.0) e *= std::exp(-std::max(0.0, t - attack) / decay);
    const double left = length - t;
    if (release > 0.0 && left < release) e *= left / release;
    return e;
}

}  // namespace

// The length is rounded to whole samples; 72 s becomes 1 587 600 samples.
Track::Track(double seconds, bool wraps)
    : samples(static_cast<size_t>(std::llround(seconds * kRate)), 0.0f), wrap(wraps) {}

void Track::Add(std::int64_t index, float value) {
    if (index < 0) return;
    if (wrap) {
        if (samples.empty()) return;
        // With wrapping, an index past the end folds back: with 100 samples, index 250 adds to
        // sample 50. Negative indexes are dropped in both modes.
        index %= Size();
    } else if (index >= Size()) {
        samples.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    samples[static_cast<size_t>(index)] += value;
}

void AddTone(Track& t, double start, const Tone& tone, double gain) {
    const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
    // ceil keeps partial samples, so 0.05 s (1102.5 samples) renders 1103.
    const auto count = static_cast<std::int64_t>(std::ceil(tone.length * kRate));
    std::vector<double> phase(tone.partials.size(), 0.0);
    // The frequency follows freq * ratio^g, where g runs from 0 to 1 over the glide and then stays
    // at 1. For 150 to 95 Hz over 0.15 s, the pitch at 0.075 s is 150 * sqrt(95/150) ≈ 119 Hz, and
    // from 0.15 s on it holds 95 Hz.
    const double ratio = (tone.freqEnd > 0.0 && tone.glide > 0.0) ? tone.freqEnd / tone.freq : 1.0;
    for (std::int64_t i = 0; i < count; ++i) {
        const double time = double(i) / kRate;
        const double g = tone.glide > 0.0 ? std::min(1.0, time / tone.glide) : 0.0;
        const double f = tone.freq * std::pow(ratio, g);
        double v = 0.0;
        for (size_t p = 0; p < tone.partials.size(); ++p) {
            const auto& part = tone.partials[p];
            const double pf = f * part.mult;
            // Partials at or above 0.45 * kRate (about 9922 Hz) are left out of that sample.
            if (pf >= kRate * 0.45) continue;  // keep clear of aliasing
            // Phase is accumulated per sample rather than computed from time, so the waveform
            // stays continuous while the frequency glides.
            phase[p] += kTwoPi * pf / kRate;
            const double env = Envelope(time, tone.attack, tone.decay * part.decayScale,
                                        tone.length, tone.release);
            v += part.level * env * std::sin(phase[p]);
        }
        t.Add(first + i, static_cast<float>(v * tone.amp * gain));
    }
}

void AddNoise(Track& t, double start, const Noise& noise, double gain) {
    const auto first = static_cast<std::int64_t>(std::llround(start * kRate));
    const auto count = static_cast<std::int64_t>(std::ceil(noise.length * kRate));
    Random rng(noise.seed);
    double low = 0.0, band = 0.0;
    const double endCentre = noise.centreEnd > 0.0 ? noise.centreEnd : noise.centre;
    for (std::int64_t i = 0; i < count; ++i) {
        const double time = double(i) / kRate;
        const double g = noise.length > 0.0 ? time / noise.length : 0.0;
        // The centre glides exponentially from centre to endCentre over the burst and is capped at
        // kRate / 6 (3675 Hz).
        const double fc = std::min(noise.centre * std::pow(endCentre / noise.centre, g), kRate / 6.0);
        // A state-variable filter: low and band integrate the input, and a smaller damping
        // sharpens the band around fc.
        const double f = 2.0 * std::sin(3.141592653589793 * fc / kRate);
        const double in = rng.Uniform() * 2.0 - 1.0;
        low += f * band;
        const double high = in - low - noise.damping * band;
        band += f * high;
        const double out = noise.lowpass ? low : band;
        const double env =
            Envelope(time, noise.attack, noise.decay, noise.length, noise.release);
        t.Add(first + i, static_cast<float>(out * env * noise.amp * gain));
    }
}

void Normalize(std::vector<Track*> channels, float peak) {
    float most = 0.0f;
    for (const Track* c : channels)
        for (float s : c->samples) most = std::max(most, std::fabs(s));
    // A silent set of tracks is left unchanged, which also avoids dividing by zero.
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (Track* c : channels)
        for (float& s : c->samples) s *= k;
}

void FadeEdges(Track& t, double fadeIn, double fadeOut) {
    const auto n = t.Size();
    const auto in = std::min<std::int64_t>(n, std::llround(fadeIn * kRate));
    const auto out = std::min<std::int64_t>(n, std::llround(fadeOut * kRate));
    // The first sample is scaled by 0 and the gain ramps up linearly; the fade-out loop counts
    // back from the last sample, which is also scaled by 0.
    for (std::int64_t i = 0; i < in; ++i) t.samples[size_t(i)] *= float(i) / float(in);
    for (std::int64_t i = 0; i < out; ++i) t.samples[size_t(n - 1 - i)] *= float(i) / float(out);
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::uint32_t Random::Next() {
    // xorshift32 with shifts 13, 17 and 5; a nonzero state never becomes zero, and the constructor
    // turns a zero seed into 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits divided by 2^24 give a value in [0, 1).
double Random::Uniform() { return (Next() >> 8) / 16777216.0; }

// A modulo of the raw value; when n is 0 or less the result is 0.
int Random::Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }

}  // namespace soundtool
