#include "engine/random.h"

#include <cmath>

namespace VUZ {

void ST_RANDOM::Seed(float value) {
    // Out-of-range and non-finite values would be undefined to convert.
    const double v = std::trunc(static_cast<double>(value));
    int64_t whole = 0;
    if (std::isfinite(v) && v > -9.2e18 && v < 9.2e18) whole = static_cast<int64_t>(v);
    state = static_cast<uint32_t>(static_cast<uint64_t>(whole));
}

void ST_RANDOM::Step(unsigned int seed) {
    if (seed != 0) state = seed;
    else state += 1u;
    state = state * 214013u + 2531011u;
}

int ST_RANDOM::GetRandomI(int lo, int hi, unsigned int seed) {
    Step(seed);
    if (hi < lo) return lo;
    const uint32_t r = state ^ (state >> 15);
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    const uint32_t offset = span == 0 ? r : r % span;  // span 0: the whole int range
    return static_cast<int>(static_cast<uint32_t>(lo) + offset);
}

float ST_RANDOM::GetRandomF(float lo, float hi, unsigned int seed) {
    Step(seed);
    const uint32_t k = state >> 16;
    const float c = 1.0f / 65535.0f;
    const long double result = static_cast<long double>(k) * static_cast<long double>(c) *
                                   (static_cast<long double>(hi) - static_cast<long double>(lo)) +
                               static_cast<long double>(lo);
    return static_cast<float>(result);
}

int ST_RANDOM::Rand(int x) {
    const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(x) * 1103515245u + 12345u);
    return (t / 65536) & 0x7FFF;
}

bool ST_RANDOM::RandB(int x) { return (Rand(x) & 1) != 0; }

}  // namespace VUZ
