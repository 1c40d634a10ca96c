/*
 * Builds every interface and play effect from a table of recipes, each a lambda that mixes tones
 * and filtered-noise bursts into one empty, growing Track through small helpers. The helpers
 * Cardboard, Swish, Chime and Blip fill in Tone and Noise settings and call AddTone and AddNoise.
 * Finish then fades the edges of each Track and scales it to that entry's peak. MakeEffects
 * returns the finished tracks in table order, paired with their file names. Every noise burst uses
 * a fixed seed, so repeated runs produce the same samples.
 */
#include "effects.h"

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>

namespace soundtool {
namespace {

// Gentle peak for every effect; the game plays them at 0.3 volume by default.
constexpr float kPeak = 0.6f;
constexpr float kSoftPeak = 0.35f;  // ticks and pops heard very often
constexpr float kTonePeak = 0.45f;  // pure blips sound louder than noisy effects

using Partials = std::vector<Tone::Partial>;
// Each partial is {multiplier, level, decay factor}; the bell's upper partials are slightly
// inharmonic (3.01, 4.2) and die away faster than the fundamental because their decay factors are
// below 1.
const Partials kBell{{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {3.01, 0.15, 0.4}, {4.2, 0.08, 0.3}};
const Partials kSoft{{1.0, 1.0, 1.0}, {2.0, 0.2, 0.5}};
const Partials kPure{{1.0, 1.0, 1.0}};

// Fields not set here keep the Tone defaults: no glide, 0.004 s attack and 0.02 s release.
Tone MakeTone(double freq, double amp, double decay, double length, const Partials& p = kSoft) {
    Tone t;
    t.freq = freq;
    t.amp = amp;
    t.decay = decay;
    t.length = length;
    t.partials = p;
    return t;
}

// Fields not set here keep the Noise defaults: 0.003 s attack, 0.02 s release, damping 1.0 and
// band-pass output.
Noise MakeNoise(double centre, double centreEnd, double amp, double decay, double length,
                std::uint32_t seed) {
    Noise n;
    n.centre = centre;
    n.centreEnd = centreEnd;
    n.amp = amp;
    n.decay = decay;
    n.length = length;
    n.seed = seed;
    return n;
}

// Cardboard: a short low-passed noise burst over a low body.
void Cardboard(Track& t, double at, double body, double bright, double length, std::uint32_t seed) {
    // The cutoff falls to half its starting value over the burst, and the decay is a quarter of
    // the length; for a 0.15 s burst that is 0.0375 s.
    Noise n = MakeNoise(bright, bright * 0.5, 0.9, length * 0.25, length, seed);
    n.lowpass = true;
    n.attack = 0.001;
    AddNoise(t, at, n);
    // The body's pitch drops by 20% over the whole length, for example 170 Hz to 136 Hz.
    Tone b = MakeTone(body, 0.5, length * 0.3, length, kPure);
    b.freqEnd = body * 0.8;
    b.glide = length;
    b.attack = 0.002;
    AddTone(t, at, b);
}

// Cloth swish: band-passed noise that swells and fades while its band glides.
void Swish(Track& t, double at, double from, double to, double length, double amp,
           std::uint32_t seed) {
    // A decay of 0 turns off the exponential fall, so the envelope is a triangle: it ramps up over
    // the first 40% and releases over the last 60%, peaking 0.16 s into a 0.4 s swish.
    Noise n = MakeNoise(from, to, amp, 0.0, length, seed);
    n.attack = length * 0.4;
    n.release = length * 0.6;
    // Lower than the default 1.0, so the band is narrower and sounds more tonal.
    n.damping = 0.7;
    AddNoise(t, at, n);
}

void Chime(Track& t, double at, double note, double amp, double decay, double length) {
    Tone c = MakeTone(MidiToHz(note), amp, decay, length, kBell);
    c.attack = 0.003;
    // The release is capped at 0.1 s; a 0.5 s chime gets 0.1 s, and a 0.2 s chime gets 0.06 s.
    c.release = std::min(0.1, length * 0.3);
    AddTone(t, at, c);
}

void Blip(Track& t, double at, double note, double length, double amp) {
    // The decay is 80% of the length, so a short blip keeps most of its level until the release.
    Tone b = MakeTone(MidiToHz(note), amp, length * 0.8, length, kSoft);
    b.attack = 0.003;
    b.release = 0.015;
    AddTone(t, at, b);
}

// Both fades are shorter than any effect here: 33 samples in and 221 out at kRate. Normalize then
// scales the track up or down to the peak, so the amp values passed to the helpers only matter
// relative to each other within one recipe.
Track Finish(Track t, float peak) {
    FadeEdges(t, 0.0015, 0.01);
    Normalize({&t}, peak);
    return t;
}

using Recipe = std::function<void(Track&)>;

}  // namespace

std::vector<Effect> MakeEffects() {
    // Each entry is (file name, peak, recipe); the output vector keeps this order.
    const std::vector<std::tuple<std::string, float, Recipe>> recipes = {
        {"button_disabled.ogg", kPeak,
         [](Track& t) { Cardboard(t, 0.0, 170.0, 900.0, 0.15, 11); }},
        {"button_over.ogg", kSoftPeak,
         [](Track& t) {
             Noise n = MakeNoise(3200.0, 2600.0, 0.6, 0.012, 0.07, 12);
             n.attack = 0.001;
             AddNoise(t, 0.0, n);
             AddTone(t, 0.0, MakeTone(2300.0, 0.15, 0.015, 0.06, kPure));
         }},
        {"button_play_press.ogg", kPeak,
         [](Track& t) {
             // A rising arpeggio on MIDI 72, 76, 79 and 84, one note every 60 ms.
             Chime(t, 0.00, 72, 0.5, 0.25, 0.5);
             Chime(t, 0.06, 76, 0.45, 0.25, 0.45);
             Chime(t, 0.12, 79, 0.45, 0.3, 0.42);
             Chime(t, 0.18, 84, 0.35, 0.3, 0.37);
         }},
        {"button_press.ogg", kPeak,
         [](Track& t) {
             Noise n = MakeNoise(2500.0, 1500.0, 0.8, 0.008, 0.05, 14);
             n.attack = 0.0005;
             AddNoise(t, 0.0, n);
             Tone c = MakeTone(1250.0, 0.5, 0.02, 0.1, kSoft);
             c.attack = 0.001;
             AddTone(t, 0.0, c);
         }},
        {"close_pocket.ogg", kPeak, [](Track& t) { Swish(t, 0.0, 2600.0, 700.0, 0.4, 0.8, 15); }},
        {"element_arrive.ogg", kPeak, [](Track& t) { Swish(t, 0.0, 600.0, 2200.0, 0.3, 0.8, 16); }},
        {"element_connection_high.ogg", kPeak,
         [](Track& t) {
             Cardboard(t, 0.0, 260.0, 1800.0, 0.08, 17);
             Chime(t, 0.02, 79, 0.3, 0.3, 0.48);
             Chime(t, 0.02, 83, 0.25, 0.3, 0.48);
             Chime(t, 0.02, 86, 0.25, 0.3, 0.48);
             Chime(t, 0.10, 91, 0.18, 0.15, 0.38);
             Chime(t, 0.16, 95, 0.14, 0.12, 0.32);
         }},
        {"element_connection_med.ogg", kPeak,
         [](Track& t) {
             Cardboard(t, 0.0, 240.0, 1700.0, 0.08, 18);
             Chime(t, 0.015, 81, 0.35, 0.18, 0.33);
         }},
        {"element_connection_low.ogg", kPeak,
         [](Track& t) {
             Cardboard(t, 0.0, 220.0, 1600.0, 0.07, 19);
             Cardboard(t, 0.035, 300.0, 2200.0, 0.16, 20);
         }},
        {"element_pickup.ogg", kPeak,
         [](Track& t) {
             Noise n = MakeNoise(800.0, 1800.0, 0.8, 0.03, 0.1, 21);
             n.attack = 0.002;
             AddNoise(t, 0.0, n);
             Tone b = MakeTone(220.0, 0.3, 0.03, 0.1, kPure);
             b.freqEnd = 330.0;
             b.glide = 0.1;
             AddTone(t, 0.0, b);
         }},
        {"element_put.ogg", kPeak, [](Track& t) { Cardboard(t, 0.0, 180.0, 1000.0, 0.1, 22); }},
        {"element_rotation.ogg", kPeak,
         [](Track& t) {
             Swish(t, 0.0, 1200.0, 2800.0, 0.1, 0.8, 23);
             // A centreEnd of 0 keeps the filter centre fixed at 2400 Hz for this click, which
             // starts near the end of the swish.
             Noise c = MakeNoise(2400.0, 0.0, 0.4, 0.01, 0.04, 24);
             c.attack = 0.0005;
             AddNoise(t, 0.08, c);
         }},
        {"element_rotation_wrong.ogg", kPeak,
         [](Track& t) {
             Tone b = MakeTone(150.0, 0.8, 0.07, 0.2, kSoft);
             b.freqEnd = 95.0;
             b.glide = 0.15;
             b.attack = 0.002;
             AddTone(t, 0.0, b);
             Noise n = MakeNoise(500.0, 300.0, 0.3, 0.03, 0.1, 25);
             n.lowpass = true;
             AddNoise(t, 0.0, n);
         }},
        {"groups_arrive.ogg", kPeak, [](Track& t) { Swish(t, 0.0, 500.0, 1800.0, 0.4, 0.8, 26); }},
        {"gui_click.ogg", kSoftPeak,
         [](Track& t) {
             Noise n = MakeNoise(3000.0, 0.0, 0.7, 0.006, 0.05, 27);
             n.attack = 0.0005;
             AddNoise(t, 0.0, n);
         }},
        {"level_win.ogg", kPeak,
         [](Track& t) {
             // A little rising tune resolving on a held major chord.
             const double notes[] = {72, 76, 79, 84, 79, 84, 88};
             const double times[] = {0.0, 0.16, 0.32, 0.48, 0.72, 0.88, 1.04};
             for (int i = 0; i < 7; ++i) Chime(t, times[i], notes[i], 0.4, 0.35, 0.7);
             for (double n : {72.0, 76.0, 79.0, 84.0}) {
                 Tone c = MakeTone(MidiToHz(n), 0.22, 0.9, 1.9, kBell);
                 c.attack = 0.01;
                 c.release = 0.4;
                 // The held chord starts at 1.3 s, after the last tune note at 1.04 s, and lasts
                 // 1.9 s, so the track grows to about 3.2 s.
                 AddTone(t, 1.3, c);
             }
             // Six quiet sparkle notes every 0.09 s cycle through MIDI 96, 99 and 102, since (i %
             // 3) * 3 gives 0, 3, 6, 0, 3, 6.
             for (int i = 0; i < 6; ++i) Chime(t, 1.35 + 0.09 * i, 96 + (i % 3) * 3, 0.08, 0.1, 0.3);
         }},
        {"puzzle_over.ogg", kPeak,
         [](Track& t) {
             Chime(t, 0.0, 79, 0.45, 0.35, 0.8);
             Chime(t, 0.18, 84, 0.45, 0.4, 0.82);
         }},
        {"puzzle_selection.ogg", kSoftPeak,
         [](Track& t) {
             Tone p = MakeTone(950.0, 0.6, 0.025, 0.07, kSoft);
             p.freqEnd = 520.0;
             p.glide = 0.05;
             p.attack = 0.001;
             p.release = 0.01;
             AddTone(t, 0.0, p);
         }},
        {"tools_hint.ogg", kPeak,
         [](Track& t) {
             const double notes[] = {88, 91, 95, 93, 96, 100};
             // Each chime starts 0.055 s later and is 0.055 s shorter, so all six end together at
             // 0.5 s.
             for (int i = 0; i < 6; ++i) Chime(t, 0.055 * i, notes[i], 0.3, 0.12, 0.5 - 0.055 * i);
             Swish(t, 0.0, 2000.0, 3400.0, 0.45, 0.15, 28);
         }},
        {"tools_sort.ogg", kPeak,
         [](Track& t) {
             // Each swish starts 0.11 s after the previous one, its band moves up and its level
             // drops; the last (i = 5) glides from 1600 Hz to 2550 Hz at 0.35 and uses seed 35.
             for (int i = 0; i < 6; ++i)
                 Swish(t, 0.11 * i, 700.0 + 180.0 * i, 1800.0 + 150.0 * i, 0.22, 0.6 - 0.05 * i,
                       30 + i);
             Cardboard(t, 0.0, 200.0, 1200.0, 0.06, 29);
         }},
        {"use_pocket.ogg", kPeak, [](Track& t) { Swish(t, 0.0, 700.0, 2600.0, 0.4, 0.8, 40); }},
        {"window_close.ogg", kPeak,
         [](Track& t) {
             // window_close and window_open mirror each other: a lower blip with a falling swish
             // here, a higher blip with a rising swish there.
             Blip(t, 0.0, 74, 0.2, 0.35);
             Swish(t, 0.0, 2000.0, 700.0, 0.2, 0.35, 41);
         }},
        {"window_open.ogg", kPeak,
         [](Track& t) {
             Blip(t, 0.0, 79, 0.2, 0.35);
             Swish(t, 0.0, 700.0, 2000.0, 0.2, 0.35, 42);
         }},
        {"tools_on.ogg", kTonePeak,
         [](Track& t) {
             // A rising pair of notes (76 to 83); tools_off plays the same pair falling.
             Blip(t, 0.0, 76, 0.07, 0.5);
             Blip(t, 0.065, 83, 0.085, 0.5);
         }},
        {"tools_off.ogg", kTonePeak,
         [](Track& t) {
             Blip(t, 0.0, 83, 0.07, 0.5);
             Blip(t, 0.065, 76, 0.085, 0.5);
         }},
    };
    std::vector<Effect> effects;
    for (const auto& [file, peak, recipe] : recipes) {
        // The default Track has zero length and does not wrap, so Add grows it to cover the last
        // sample the recipe writes.
        Track t;
        recipe(t);
        // The Track is moved into Finish's by-value parameter rather than copied.
        effects.push_back({file, Finish(std::move(t), peak)});
    }
    return effects;
}

}  // namespace soundtool
