#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/renderer.h"
#include "support/fake_engine.h"
#include "widgets/raster_tools.h"

namespace {

std::vector<uint32_t> Pixels(VUZ::JINGFX* gfx, unsigned long tex) {
    const JST::iPOINT s = gfx->GetTextureWH(tex);
    uint32_t* p = gfx->TextureLock(tex);
    std::vector<uint32_t> v(p, p + size_t(s.x) * s.y);
    gfx->TextureUnlock(tex);
    return v;
}

TEST(RasterTexture, FillLineAndCopyThroughTheRenderer) {
    testsupport::FakeEngine engine;
    VUZ::JINGFX* gfx = engine.gfx();
    const unsigned long a = gfx->TextureCreate(6, 4);
    GAMETOOLS::PillAll(0x661E90FF, a);
    for (uint32_t p : Pixels(gfx, a)) EXPECT_EQ(p, 0x661E90FFu);

    GAMETOOLS::DrawLineInTexLU(-2, 1, 10, 1, a, 0xFF000000);
    const std::vector<uint32_t> px = Pixels(gfx, a);
    for (int x = 0; x < 6; ++x) EXPECT_EQ(px[size_t(6 + x)], 0xFF000000u) << x;
    EXPECT_EQ(px[0], 0x661E90FFu);

    // A 4x4 picture with no lines: the fill takes the inner 2x2 (the frame is a line).
    const unsigned long src = engine.MakeTexture(4, 4, 0xFF336699);
    const unsigned long bnd = engine.MakeTexture(4, 4, 0xFFFFFFFF);
    const unsigned long dst = gfx->TextureCreate(5, 5);
    GAMETOOLS::CopyPiece(1, 1, src, dst, bnd, JST::iPOINT(5, 5), 2, 2);
    int opaque = 0;
    for (uint32_t p : Pixels(gfx, dst)) opaque += p == 0xFF336699u;
    EXPECT_EQ(opaque, 4);
    for (uint32_t p : Pixels(gfx, src)) EXPECT_TRUE(p == 0xFF336699u || p == 0x00336699u);
    // The same texture twice is refused rather than locked twice.
    GAMETOOLS::CopyPiece(1, 1, src, src, bnd, JST::iPOINT(4, 4), 2, 2);
    // Unknown textures are ignored.
    GAMETOOLS::PillAll(0, 987654ul);
}

}  // namespace
