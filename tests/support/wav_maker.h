#pragma once
// Short sounds for tests.
#include <string>

namespace testsupport {

// A mono 16-bit PCM WAV at 22050 Hz: `samples` samples of a sawtooth that
// climbs by `step` over 64 samples.
std::string MakeWav(int samples, int step);

}  // namespace testsupport
