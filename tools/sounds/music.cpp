#include "music.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundtool {
namespace {

struct Chord {
    int root;  // MIDI note of the root in octave 3 or 4
    bool minor;
};

struct Style {
    double bpm;
    int beatsPerChord;
    std::vector<Chord> chords;
    double padLevel;
    double bassLevel;
    double melodyLevel;
    double notesPerBeat;  // melody density
    double restChance;
    std::uint32_t seed;
};

struct Stereo {
    Track& l;
    Track& r;
};

void AddPanned(Stereo out, double at, const Tone& tone, double pan) {
    // Equal-power pan, pan in -1 .. 1.
    const double a = (pan + 1.0) * 0.25 * 3.141592653589793;
    AddTone(out.l, at, tone, std::cos(a));
    AddTone(out.r, at, tone, std::sin(a));
}

std::vector<int> ChordNotes(const Chord& c) {
    return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
}

// Warm pad: detuned soft voices that swell over the chord.
void Pad(Stereo out, double at, double length, const Chord& c, double level) {
    int voice = 0;
    for (int n : ChordNotes(c)) {
        for (double detune : {-0.06, 0.06}) {
            Tone t;
            t.freq = MidiToHz(n + detune);
            t.amp = level;
            t.attack = 0.9;
            t.decay = 0.0;
            t.length = length + 1.2;
            t.release = 1.6;
            t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.18, 1.0}, {3.0, 0.05, 1.0}};
            AddPanned(out, at, t, detune < 0 ? -0.5 + 0.15 * voice : 0.5 - 0.15 * voice);
        }
        ++voice;
    }
}

void Bass(Stereo out, double at, double length, int note, double level) {
    Tone t;
    t.freq = MidiToHz(note - 12);
    t.amp = level;
    t.attack = 0.02;
    t.decay = length * 0.7;
    t.length = length;
    t.release = 0.25;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.25, 0.6}};
    AddPanned(out, at, t, 0.0);
}

// Soft electric-piano pluck.
void Pluck(Stereo out, double at, int note, double level, double pan) {
    Tone t;
    t.freq = MidiToHz(note);
    t.amp = level;
    t.attack = 0.006;
    t.decay = 0.55;
    t.length = 1.8;
    t.release = 0.5;
    t.partials = {{1.0, 1.0, 1.0}, {2.0, 0.3, 0.4}, {3.0, 0.08, 0.25}, {4.0, 0.05, 0.2}};
    AddPanned(out, at, t, pan);
}

// Ping-pong echo with a gentle low-pass in the feedback. Run over the loop
// twice so its state at the start equals its state at the end.
void Echo(Track& l, Track& r, double delaySeconds, float feedback, float mix) {
    const auto n = l.Size();
    const auto d = static_cast<std::int64_t>(std::llround(delaySeconds * kRate));
    if (n == 0 || d <= 0 || d >= n) return;
    std::vector<float> bl(size_t(d), 0.f), br(size_t(d), 0.f);
    std::vector<float> outL(static_cast<size_t>(n)), outR(static_cast<size_t>(n));
    float lpL = 0.f, lpR = 0.f;
    std::int64_t pos = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int64_t i = 0; i < n; ++i) {
            const float dl = bl[size_t(pos)], dr = br[size_t(pos)];
            lpL += 0.35f * (dl - lpL);
            lpR += 0.35f * (dr - lpR);
            const float inL = l.samples[size_t(i)], inR = r.samples[size_t(i)];
            bl[size_t(pos)] = inR * 0.5f + lpR * feedback;  // cross-feed: ping-pong
            br[size_t(pos)] = inL * 0.5f + lpL * feedback;
            pos = (pos + 1) % d;
            outL[size_t(i)] = inL + mix * lpL;
            outR[size_t(i)] = inR + mix * lpR;
        }
    }
    l.samples = std::move(outL);
    r.samples = std::move(outR);
}

Loop Render(const std::string& file, const Style& s) {
    const double beat = 60.0 / s.bpm;
    const double chordLength = beat * s.beatsPerChord;
    const double total = chordLength * double(s.chords.size());
    Loop loop{file, Track(total, true), Track(total, true)};
    Stereo out{loop.left, loop.right};
    Random rng(s.seed);
    // Major pentatonic above the chord root keeps every melody note consonant.
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    for (size_t i = 0; i < s.chords.size(); ++i) {
        const Chord& c = s.chords[i];
        const double at = chordLength * double(i);
        Pad(out, at, chordLength, c, s.padLevel);
        for (int b = 0; b < s.beatsPerChord; b += 4) {
            Bass(out, at + b * beat, beat * 4, c.root, s.bassLevel);
        }
        const int steps = int(s.beatsPerChord * s.notesPerBeat);
        const double step = chordLength / steps;
        // Over a minor chord the pentatonic of its relative major (a minor
        // third up) keeps every note consonant.
        const int base = c.root + 12 + (c.minor ? 3 : 0);
        int last = 2;
        for (int k = 0; k < steps; ++k) {
            if (rng.Uniform() < s.restChance) continue;
            last = std::max(0, std::min(7, last + rng.Below(5) - 2));
            const double swing = (k % 2) ? step * 0.08 : 0.0;
            const double level = s.melodyLevel * (k % 4 == 0 ? 1.0 : 0.75);
            Pluck(out, at + k * step + swing, base + scale[last], level, rng.Uniform() - 0.5);
        }
    }
    Echo(loop.left, loop.right, beat * 0.75, 0.35f, 0.45f);
    Normalize({&loop.left, &loop.right}, 0.55f);
    return loop;
}

}  // namespace

Loop MakeMenuLoop() {
    // C Am F G | Em Am Dm G | F G Am G: 12 chords of two bars at 80 bpm = 72 s.
    const Style s{80.0,
                  8,
                  {{60, false}, {57, true}, {53, false}, {55, false}, {52, true}, {57, true},
                   {50, true}, {55, false}, {53, false}, {55, false}, {57, true}, {55, false}},
                  0.05, 0.16, 0.16, 1.0, 0.35, 1234u};
    return Render("game_01.ogg", s);
}

Loop MakePlayLoop() {
    // 16 chords of two bars at 72 bpm = 106.7 s; sparser, more pad.
    const Style s{72.0,
                  8,
                  {{57, true}, {53, false}, {48, false}, {55, false}, {57, true}, {50, true},
                   {53, false}, {52, true}, {53, false}, {55, false}, {52, true}, {57, true},
                   {50, true}, {55, false}, {48, false}, {52, true}},
                  0.07, 0.12, 0.12, 0.5, 0.45, 98765u};
    return Render("game_02.ogg", s);
}

}  // namespace soundtool
