/*
 * Checks that JINCOLORRGBA unpacks a packed ARGB value into four float channels from 0 to 1 and
 * packs them back, clamping and rounding each channel. It also checks that ThisIsColor ignores
 * alpha, and that fPOINT spreads a scalar over both coordinates and supports division and
 * subtraction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/color_rgba.h"
#include "engine/points.h"

namespace {

TEST(ColorRgba, RoundTripsArgb) {
    VUZ::JINCOLORRGBA c(0x80FF4000UL);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_EQ(static_cast<unsigned long>(c), 0x80FF4000UL);
}

TEST(ColorRgba, PackClampsAndRounds) {
    struct Case { float v; unsigned long byte; };
    // A value of 0.5 packs to 128, so 127.5 rounds up, and NaN of either sign packs to 0. Red sits
    // in bits 16 to 23, hence the shift by 16.
    for (Case k : {Case{1.2f, 255}, Case{1.0f, 255}, Case{-0.1f, 0}, Case{0.0f, 0}, Case{0.5f, 128},
                   Case{std::nanf(""), 0}, Case{-std::nanf(""), 0}}) {
        VUZ::JINCOLORRGBA c(k.v, 0, 0, 0);
        EXPECT_EQ(static_cast<unsigned long>(c), k.byte << 16) << k.v;
    }
}

TEST(ColorRgba, ThisIsColorIgnoresAlpha) {
    EXPECT_FALSE(VUZ::JINCOLORRGBA(0, 0, 0, 1).ThisIsColor());
    EXPECT_TRUE(VUZ::JINCOLORRGBA(0, 0, 0.01f, 0).ThisIsColor());
}

TEST(Points, FloatAssignAndArithmetic) {
    JST::fPOINT p;
    p = 3.5f;
    EXPECT_EQ(p.x, 3.5f);
    EXPECT_EQ(p.y, 3.5f);
    JST::fPOINT q = JST::fPOINT(4, 8) / 2.0f - JST::fPOINT(1, 1);
    EXPECT_EQ(q.x, 1.0f);
    EXPECT_EQ(q.y, 3.0f);
}

}  // namespace
