/*
 * Table-driven checks of three opaque-draw helpers. BlendKeepsOpaqueSource decides, from a blend
 * state and the drawn vertices' colours, whether a draw still gives its source unchanged.
 * ClearSourceKeepsTarget decides, from the blend state alone, whether fully clear source pixels
 * leave the target as it was. AllOpaque tells whether every pixel of an image has full alpha. Each
 * case carries a description or size that is printed when its expectation fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gl/opaque_draw.h"

namespace {

using platform::BlendFactor;
using platform::BlendState;
using platform::ColorOp;

// Builds a blend state whose source factor is always SrcAlpha, so that cases differ only in
// blending on or off, destination factor, colour operation and point sprites.
BlendState State(bool blend, BlendFactor dst, ColorOp op, bool pointSprites = false) {
    BlendState st;
    st.alphaBlend = blend;
    st.src = BlendFactor::SrcAlpha;
    st.dst = dst;
    st.colorOp = op;
    st.pointSprites = pointSprites;
    return st;
}

// Only SrcAlpha/InvSrcAlpha with Modulate and blending on counts here; additive, Add or blending
// already off all answer false even with fully opaque colours.
TEST(OpaqueDraw, OnlyOrdinaryTransparencyUnderOpaqueColoursKeepsTheSource) {
    const BlendState transparency = State(true, BlendFactor::InvSrcAlpha, ColorOp::Modulate);
    struct Case {
        const char* what;
        BlendState state;
        uint32_t colours[4];
        int count;
        bool keeps;
    };
    const Case cases[] = {
        {"ordinary transparency, opaque colours", transparency,
         {0xFFFFFFFFu, 0xFF102030u, 0xFF000000u, 0xFFABCDEFu}, 4, true},
        {"after point sprites were switched on", State(true, BlendFactor::InvSrcAlpha, ColorOp::Modulate, true),
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 4, true},
        {"one translucent corner", transparency,
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFEFFFFFFu, 0xFFFFFFFFu}, 4, false},
        {"a translucent corner that is not drawn", transparency,
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x00FFFFFFu}, 3, true},
        {"a translucent corner of the one triangle", transparency,
         {0xFFFFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 3, false},
        {"additive", State(true, BlendFactor::One, ColorOp::Modulate),
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 4, false},
        {"colour added to the texture", State(true, BlendFactor::One, ColorOp::Add),
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 4, false},
        {"transparency with the colour added", State(true, BlendFactor::InvSrcAlpha, ColorOp::Add),
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 4, false},
        {"blending already off", State(false, BlendFactor::InvSrcAlpha, ColorOp::Modulate),
         {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 4, false},
    };
    for (const Case& c : cases) {
        platform::Vertex v[4];
        // All four vertices are filled, but count decides how many are looked at: with count 3 the
        // fourth vertex's clear alpha (0x00FFFFFF) is ignored, while a 0x80 alpha on the second
        // vertex still counts. Position and texture coordinates stay zero because only colour is
        // looked at.
        for (int i = 0; i < 4; ++i) v[i] = {0, 0, 0, c.colours[i], 0, 0};
        EXPECT_EQ(platform::BlendKeepsOpaqueSource(c.state, v, c.count), c.keeps) << c.what;
    }
}

TEST(OpaqueDraw, ClearSourcePixelsChangeNothingWhereTheSourceIsWeightedByItsAlpha) {
    struct Case {
        const char* what;
        BlendState state;
        bool keeps;
    };
    // Source factor One with destination One: the source is not weighted by its alpha, so a clear
    // pixel would still add its colour.
    BlendState oneOne = State(true, BlendFactor::One, ColorOp::Modulate);
    oneOne.src = BlendFactor::One;
    const Case cases[] = {
        {"ordinary transparency", State(true, BlendFactor::InvSrcAlpha, ColorOp::Modulate), true},
        {"additive", State(true, BlendFactor::One, ColorOp::Modulate), true},
        {"colour added to the texture", State(true, BlendFactor::One, ColorOp::Add), true},
        {"point sprites", State(true, BlendFactor::InvSrcAlpha, ColorOp::Modulate, true), true},
        {"blending off", State(false, BlendFactor::InvSrcAlpha, ColorOp::Modulate), false},
        {"source not weighted by its alpha", oneOne, false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::ClearSourceKeepsTarget(c.state), c.keeps) << c.what;
}

TEST(OpaqueDraw, AnImageIsOpaqueWhenEveryPixelIs) {
    struct Case {
        std::vector<uint32_t> pixels;
        bool opaque;
    };
    // The alpha is the top byte: 0xFE123456 is one step short of opaque and already fails the
    // image, and an empty image counts as not opaque.
    const Case cases[] = {
        {{0xFF000000u, 0xFFFFFFFFu, 0xFF123456u}, true},
        {{0xFF000000u, 0xFFFFFFFFu, 0xFE123456u}, false},
        {{0x00FFFFFFu}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::AllOpaque(c.pixels.data(), c.pixels.size()), c.opaque) << c.pixels.size();
}

}  // namespace
