#pragma once
#include <cstdint>

namespace VUZ {

// The game's random numbers: a 32-bit linear congruential generator and a
// stateless hash. The same seed and the same calls give the same numbers on
// every machine (the puzzle cut depends on it).
class ST_RANDOM {
public:
    ST_RANDOM() = default;

    // state := the value truncated towards zero to 64 bits, low 32 bits kept.
    void Seed(float value);
    // An int in lo..hi; a non-zero seed restarts the sequence from it.
    // hi < lo gives lo (the state still advances).
    int GetRandomI(int lo, int hi, unsigned int seed = 0);
    // A float in lo..hi.
    float GetRandomF(float lo, float hi, unsigned int seed = 0);
    // Stateless hash of x, 0..32767, and its lowest bit.
    static int Rand(int x);
    static bool RandB(int x);

    uint32_t state = 0;

private:
    void Step(unsigned int seed);
};

}  // namespace VUZ
