/*
 * Pins the exact outputs of ST_RANDOM: its state recurrence, how an integer or a float result is
 * cut from the state, how a seed argument or Seed restarts the sequence, and the stateless Rand
 * hash. Each test builds its own object, so no state carries over between tests.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>

// The cut of a puzzle depends on these exact values.

TEST(Random, FirstIntFromStateZero) {
    VUZ::ST_RANDOM r;
    // From state 0 one step gives 2745024. Then 2745024 ^ (2745024 >> 15) = 2744979, and 2744979 %
    // 10 = 9, taken over the ten values 0..9.
    EXPECT_EQ(r.GetRandomI(0, 9, 0), 9);
    EXPECT_EQ(r.state, 2745024u);
}

TEST(Random, SequenceFollowsTheRecurrence) {
    VUZ::ST_RANDOM r;
    uint32_t s = 0;
    for (int i = 0; i < 1000; ++i) {
        // Mirrors the step used with a zero seed (add 1, multiply, add), then the same xor mix as
        // above.
        s = (s + 1u) * 214013u + 2531011u;
        const uint32_t v = s ^ (s >> 15);
        // The result is lo plus the mixed value modulo the span hi - lo + 1, here 100.
        ASSERT_EQ(r.GetRandomI(-50, 49, 0), -50 + static_cast<int>(v % 100u)) << i;
    }
}

TEST(Random, SeedArgumentRestartsTheSequence) {
    VUZ::ST_RANDOM a, b;
    a.GetRandomI(0, 100, 0);
    const int first = a.GetRandomI(0, 1000000, 12345);
    const int second = a.GetRandomI(0, 1000000, 0);
    // Both objects reach the same value, so a nonzero seed throws away whatever state came before.
    EXPECT_EQ(b.GetRandomI(0, 1000000, 12345), first);
    EXPECT_EQ(b.GetRandomI(0, 1000000, 0), second);
    // A nonzero seed stands in place of the state in the multiply, without the + 1. The zero-seed
    // step after it adds the + 1 again.
    EXPECT_EQ(b.state, (12345u * 214013u + 2531011u + 1u) * 214013u + 2531011u);
}

TEST(Random, EqualBoundsAndReversedBounds) {
    VUZ::ST_RANDOM r;
    EXPECT_EQ(r.GetRandomI(7, 7, 0), 7);
    const uint32_t before = r.state;
    EXPECT_EQ(r.GetRandomI(5, 2, 0), 5);  // no division by zero
    EXPECT_NE(r.state, before);          // the state still advanced
    // The full int range is a valid span.
    r.GetRandomI(INT32_MIN, INT32_MAX, 0);
}

// Seed stores the float truncated toward zero and wrapped modulo 2^32. So -1.5 gives -1, stored as
// 0xFFFFFFFF, and 5000000000 gives 5000000000 - 4294967296 = 705032704.
TEST(Random, SeedTruncatesTowardsZero) {
    struct Case {
        float value;
        uint32_t state;
    } cases[] = {{3.9f, 3u}, {-1.5f, 0xFFFFFFFFu}, {0.0f, 0u}, {4294967296.0f, 0u},
                 {5000000000.0f, 705032704u}};
    for (const Case& c : cases) {
        VUZ::ST_RANDOM r;
        r.state = 99;
        r.Seed(c.value);
        EXPECT_EQ(r.state, c.state) << c.value;
    }
}

TEST(Random, FloatRange) {
    VUZ::ST_RANDOM r;
    // First step from 0 gives state 2745024; k = 41.
    const float first = r.GetRandomF(0.0f, 1.0f, 0);
    // k is the top 16 bits of the new state (2745024 >> 16 = 41), scaled by 1/65535 so that k =
    // 65535 reaches hi.
    EXPECT_EQ(first, static_cast<float>(41.0L * static_cast<long double>(1.0f / 65535.0f)));
    VUZ::ST_RANDOM z;
    z.state = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = z.GetRandomF(-2.0f, 3.0f, 0);
        // Bounds are inclusive at both ends.
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
    }
    // A seed whose step gives state 0, so k = 0.
    VUZ::ST_RANDOM lo;
    const uint32_t seed = 2708534849u;
    // Checks that the chosen seed really steps to state 0 before relying on it.
    ASSERT_EQ(seed * 214013u + 2531011u, 0u);
    EXPECT_EQ(lo.GetRandomF(1.5f, 9.0f, seed), 1.5f);
    // A seed whose step gives state 0xFFFFFFFF, so k = 65535: hi.
    VUZ::ST_RANDOM hi;
    EXPECT_EQ(hi.GetRandomF(1.5f, 9.0f, 3887973612u), 9.0f);
    EXPECT_EQ(hi.state, 0xFFFFFFFFu);
}

TEST(Random, StatelessHash) {
    struct Case {
        int x;
        int value;
    } cases[] = {
        {0, 0},
        {1, 16838},
        {2, 909},
        {12345, 21469},
        {-7, 13204},
        {230538014, 0},      // t = -1: truncation gives 0, not 32767
        {576240414, 32767},  // t = -65537: quotient -1
    };
    // Rand keeps no state, so it is called on the class with x alone.
    for (const Case& c : cases) EXPECT_EQ(VUZ::ST_RANDOM::Rand(c.x), c.value) << c.x;
    for (int x = -1000; x < 1000; ++x) {
        const int v = VUZ::ST_RANDOM::Rand(x);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 32767);
        // RandB is the low bit of Rand for the same x.
        ASSERT_EQ(VUZ::ST_RANDOM::RandB(x), (v & 1) == 1);
    }
}
