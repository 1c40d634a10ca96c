/*
 * Tests the sprite against a fake engine: loading a texture from a file, a handle or a selected
 * zip pack, where its quad lands for a position, scale, angle and hot spot, how the texel helpers
 * rewrite texture coordinates, and which textures it frees on release and destruction. Each test
 * reads the draw calls the fake engine records; TakeQuads also clears them, so every check sees
 * only the quads of its own draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "engine/renderer.h"
#include "sprite_test_files.h"
#include "support/draw_log.h"
#include "support/fake_engine.h"
#include "widgets/sprite.h"

namespace {

using platform::DrawCall;

class SpriteTest : public ::testing::Test {
protected:
    testsupport::FakeEngine engine;

    // Drops any pack a test selected, so the next test loads plain files again.
    void TearDown() override { VUZ::ifile.ZipClearSelection(); }

    // The quads drawn since the last call, oldest first.
    std::vector<DrawCall> TakeQuads() {
        std::vector<DrawCall> quads = testsupport::Quads(engine.draws());
        engine.ClearDraws();
        return quads;
    }
};

// Asserts that a four-vertex quad spans l..r by t..b within tol, which absorbs float error from
// rotation and scaling.
void ExpectCorners(const DrawCall& d, float l, float t, float r, float b, float tol = 1e-3f) {
    ASSERT_EQ(d.vertices.size(), 4u);
    // Left-top, left-bottom, right-bottom, right-top.
    EXPECT_NEAR(d.vertices[0].x, l, tol);
    EXPECT_NEAR(d.vertices[0].y, t, tol);
    EXPECT_NEAR(d.vertices[1].x, l, tol);
    EXPECT_NEAR(d.vertices[1].y, b, tol);
    EXPECT_NEAR(d.vertices[2].x, r, tol);
    EXPECT_NEAR(d.vertices[2].y, b, tol);
    EXPECT_NEAR(d.vertices[3].x, r, tol);
    EXPECT_NEAR(d.vertices[3].y, t, tol);
}

TEST_F(SpriteTest, ImageSpriteStartsCentredWithFullTexels) {
    spritetest::WritePng("bar.png", 100, 41);
    JSPRITE s("bar.png", 0);
    EXPECT_NE(s.GetTexture(), engine.gfx()->GetDefaultTexture());
    EXPECT_EQ(s.GetMyTexWidth(), 100);
    EXPECT_EQ(s.GetMyTexHeight(), 41);
    EXPECT_EQ(s.GetMyTexWidth(VUZ::JENUM::POT_SECOND), 100);
    // The hot spot is half the size rounded down: 100 / 2 = 50 and 41 / 2 = 20.
    EXPECT_EQ(s.hotSpot.x, 50);
    EXPECT_EQ(s.hotSpot.y, 20);
    EXPECT_EQ(s.quad.blend, VUZ::JENUM::BLEND_ALPHA);
    EXPECT_EQ(s.quad.layer, 50);
    EXPECT_EQ(s.GetColor(), 0xFFFFFFFFul);
    EXPECT_EQ(s.quad.v[2].u, 1.0f);
    EXPECT_EQ(s.quad.v[2].v, 1.0f);

    s.SetPos(200, 100);
    s.Render(0);
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 1u);
    // Hot spot (50, 20) placed at (200, 100): the 100x41 quad spans 150..250 by 80..121.
    ExpectCorners(q[0], 150, 80, 250, 121);
    EXPECT_EQ(q[0].texture, s.GetTexture());
}

TEST_F(SpriteTest, HandleSpriteTakesLastSizeAndShortTexels) {
    const unsigned long tex = engine.MakeTexture(64, 32);
    JSPRITE s(tex);
    EXPECT_EQ(s.GetTexture(), tex);
    EXPECT_EQ(s.GetMyTexWidth(), 64);
    EXPECT_EQ(s.GetMyTexHeight(), 32);
    // Built from a handle, the texels end at 0.99 rather than at 1 as for a file.
    EXPECT_FLOAT_EQ(s.quad.v[2].u, 0.99f);
    EXPECT_FLOAT_EQ(s.quad.v[2].v, 0.99f);
    EXPECT_EQ(s.quad.v[0].u, 0.0f);
}

struct PlaceCase {
    const char* what;
    float x, y, sx, sy, angle;
    int hx, hy;
    float l, t, r, b;  // expected left-top and right-bottom corners
};

TEST_F(SpriteTest, RenderMePlacesQuadByHotSpotScaleAndAngle) {
    const unsigned long tex = engine.MakeTexture(100, 50);
    JSPRITE s(tex);
    // Left is x minus hot spot x times sx, right adds the scaled width: in the last case 300 - 100
    // * 2 = 100 and 100 + 200 = 300, top 300 - 50 * 0.5 = 275.
    const std::vector<PlaceCase> cases = {
        {"plain", 200, 100, 1, 1, 0, 50, 25, 150, 75, 250, 125},
        {"scale 2, sy 0 means sx", 200, 100, 2, 0, 0, 50, 25, 100, 50, 300, 150},
        {"left-top hot spot", 10, 20, 1, 1, 0, 0, 0, 10, 20, 110, 70},
        {"right-bottom hot spot, uneven scale", 300, 300, 2, 0.5f, 0, 100, 50, 100, 275, 300, 300},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        s.RenderMe(c.x, c.y, c.sx, c.sy, c.angle, c.hx, c.hy);
        auto q = TakeQuads();
        ASSERT_EQ(q.size(), 1u);
        ExpectCorners(q[0], c.l, c.t, c.r, c.b);
    }
    // A quarter turn about the hot spot: the left-top corner goes to (250, 0).
    s.RenderMe(200, 100, 2, 0, 1.5707964f, 50, 25);
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].vertices[0].x, 250.0f, 1e-3f);
    EXPECT_NEAR(q[0].vertices[0].y, 0.0f, 1e-3f);
}

TEST_F(SpriteTest, RenderOverloadsUseOwnScaleAngleAndHotSpot) {
    const unsigned long tex = engine.MakeTexture(40, 20);
    JSPRITE s(tex);
    s.SetSize(2.0f, 3.0f);
    s.SetPos(5, 5);
    EXPECT_EQ(s.Render(100.0f, 100.0f), 0);
    EXPECT_EQ(s.Render(100.0f, 100.0f, 0.0f), 1);
    s.Move(10, -5);
    EXPECT_EQ(s.Render(0), 0);
    auto q = TakeQuads();
    ASSERT_EQ(q.size(), 3u);
    // Size 2 by 3 scales the 40x20 texture to 80x60 and the centred hot spot (20, 10) to (40, 30),
    // so at (100, 100) both overloads give 60..140 by 70..130.
    ExpectCorners(q[0], 60, 70, 140, 130);
    ExpectCorners(q[1], 60, 70, 140, 130);
    // Move adds (10, -5) to (5, 5), so Render(0) draws about (15, 0): 15 - 40 = -25 and 0 - 30 =
    // -30.
    ExpectCorners(q[2], -25, -30, 55, 30);
}

TEST_F(SpriteTest, CalculateHotSpotUsesQuadSizeAndIgnoresUnknownCodes) {
    const unsigned long tex = engine.MakeTexture(10, 10);
    JSPRITE s(tex);
    s.SetSizePix(31, 17);
    struct Case {
        int code;
        int x, y;
    };
    // The codes use the 31x17 quad, not the 10x10 texture: the centre is (31 / 2, 17 / 2) = (15,
    // 8).
    const std::vector<Case> cases = {{0, 15, 8}, {1, 0, 0},  {2, 31, 0}, {3, 0, 17},
                                     {4, 31, 17}, {5, 15, 0}, {7, 0, 8},  {8, 31, 8}};
    for (const Case& c : cases) {
        s.SetHotSpot(-1, -1);
        s.CalculateHotSpot(static_cast<VUZ::JENUM::HOT_SPOT>(c.code));
        EXPECT_EQ(s.hotSpot.x, c.x) << c.code;
        EXPECT_EQ(s.hotSpot.y, c.y) << c.code;
    }
    // These codes fall outside the handled set, so the hot spot set just before stays.
    for (int code : {6, 9, -1, 100}) {
        s.SetHotSpot(3, 4);
        s.CalculateHotSpot(static_cast<VUZ::JENUM::HOT_SPOT>(code));
        EXPECT_EQ(s.hotSpot.x, 3) << code;
        EXPECT_EQ(s.hotSpot.y, 4) << code;
    }
}

TEST_F(SpriteTest, TexelHelpers) {
    spritetest::WritePng("tile.png", 100, 32);
    JSPRITE s("tile.png");
    // SetSizePix moves the right and bottom corners only.
    s.SetSizePix(300, 64);
    EXPECT_EQ(s.quad.v[0].x, 0.0f);
    EXPECT_EQ(s.quad.v[2].x, 300.0f);
    EXPECT_EQ(s.quad.v[2].y, 64.0f);
    // The hot spot and texels keep their values from the 100x32 image.
    EXPECT_EQ(s.hotSpot.x, 50);
    EXPECT_EQ(s.quad.v[2].u, 1.0f);

    // A larger quad repeats the image.
    s.StreckenTexelz();
    // 300 / 100 = 3 and 64 / 32 = 2, so the image repeats three times across and twice down.
    EXPECT_FLOAT_EQ(s.quad.v[2].u, 3.0f);
    EXPECT_FLOAT_EQ(s.quad.v[2].v, 2.0f);
    EXPECT_EQ(s.quad.v[0].u, 0.0f);

    // Exactly 0 and 1 are pulled in; other values stay.
    s.SetTexelCoord(0.0f, 0.25f, 1.0f, 1.0f);
    s.CompressTexture();
    EXPECT_FLOAT_EQ(s.quad.v[0].u, 0.005f);  // left-top
    EXPECT_FLOAT_EQ(s.quad.v[0].v, 0.25f);
    EXPECT_FLOAT_EQ(s.quad.v[2].u, 0.995f);  // right-bottom
    EXPECT_FLOAT_EQ(s.quad.v[2].v, 0.995f);
}

TEST_F(SpriteTest, OwnsItsTextureButNotOneSetFromOutside) {
    VUZ::JINGFX* g = engine.gfx();
    const unsigned long own = engine.MakeTexture(8, 8);
    const unsigned long other = engine.MakeTexture(4, 4);
    {
        auto* s = new JSPRITE(own);
        s->Release();
        EXPECT_EQ(s->GetTexture(), 0ul);
        // Release frees the texture, which the fake engine then reports as width -1, and zeroes
        // the sprite's handle.
        EXPECT_EQ(g->GetTextureW(own), -1);
        // Destroying after Release frees nothing a second time.
        const unsigned long fresh = engine.MakeTexture(2, 2);
        delete s;
        // fresh keeps width 2 after delete, so a released sprite frees nothing on destruction.
        EXPECT_EQ(g->GetTextureW(fresh), 2);
    }
    {
        const unsigned long first = engine.MakeTexture(8, 8);
        auto* s = new JSPRITE(first);
        // SetTexture swaps the handle without freeing the old texture; delete frees only the one
        // held then.
        s->SetTexture(other);
        EXPECT_EQ(g->GetTextureW(first), 8);  // replaced, not freed
        delete s;                              // frees what it holds now
        EXPECT_EQ(g->GetTextureW(other), -1);
        EXPECT_EQ(g->GetTextureW(first), 8);
    }
}

TEST_F(SpriteTest, LoadsThroughTheSelectedPack) {
    spritetest::WriteZip("DATA/menu", {{"gfx/knob.png", spritetest::PngBytes(20, 10)},
                                       {"other.png", spritetest::PngBytes(3, 3)}});
    // With a pack selected, the sprite reads the pack's 20x10 entry, not this 50x50 file.
    spritetest::WritePng("gfx/knob.png", 50, 50);  // a plain file of the same name is not used
    VUZ::ifile.curPack = "DATA/menu";
    VUZ::ifile.curPass = "secret";
    JSPRITE s("gfx/knob.png");
    EXPECT_NE(s.GetTexture(), engine.gfx()->GetDefaultTexture());
    EXPECT_EQ(s.GetMyTexWidth(), 20);
    EXPECT_EQ(s.GetMyTexHeight(), 10);

    // A missing entry: the default texture, and the size of the texture
    // loaded before.
    JSPRITE missing("gfx/KNOB.png");
    EXPECT_EQ(missing.GetTexture(), engine.gfx()->GetDefaultTexture());
    // The sprite keeps the default texture but reports the size of the texture loaded before.
    EXPECT_EQ(missing.GetMyTexWidth(), 20);
    VUZ::ifile.ZipClearSelection();

    // Without a selection the plain file is read.
    JSPRITE plain("gfx/knob.png");
    EXPECT_EQ(plain.GetMyTexWidth(), 50);
}

TEST_F(SpriteTest, PlaceholderHoldsNoTexture) {
    testing::internal::CaptureStdout();
    {
        // A default-built sprite holds handle 0 and prints the placeholder marker checked below.
        JSPRITE fake;
        EXPECT_EQ(fake.GetTexture(), 0ul);
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find("FAKE_____FAKE\n"), std::string::npos);
}

TEST_F(SpriteTest, HowFarPsntIsDistanceOverImageHeight) {
    const unsigned long tex = engine.MakeTexture(10, 20);
    JSPRITE s(tex);
    s.SetPos(0, 0);
    // The distance from (0, 0) to (30, 40) is 50; over the image height 20 that gives 2.5.
    EXPECT_FLOAT_EQ(s.HowFarPsnt(30, 40), 2.5f);
}

}  // namespace
