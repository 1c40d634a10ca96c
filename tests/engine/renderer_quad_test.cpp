// Renderer on the recording GPU backend: quad placement, boxes and blend
// presets.
#include <cmath>
#include <ostream>
#include <string>

#include "renderer_fixture.h"
#include "support/rect_quad.h"

namespace renderertest {
namespace {

using platform::DrawCall;

// An untextured quad with the alpha preset; every corner gets the colour 0x80FF0000.
VUZ::VUZ4 Quad(float w, float h) { return testsupport::RectQuad(w, h, 0, VUZ::JENUM::BLEND_ALPHA, 0x80FF0000); }

// Scales and turn for RenderVUZ4, with the expected screen corners in the order left-top,
// left-bottom, right-bottom, right-top.
struct QuadCase {
    const char* name;
    float sx, sy, angle;
    float x[4], y[4];
};
void PrintTo(const QuadCase& c, std::ostream* os) { *os << c.name; }

class QuadPlacementTest : public RendererTest, public ::testing::WithParamInterface<QuadCase> {};

TEST_P(QuadPlacementTest, CornersFollowScaleHotSpotAndAngle) {
    const QuadCase& c = GetParam();
    Open(1024, 768);
    VUZ::VUZ4 q = Quad(100, 50);
    // The hot spot (50, 25) is the centre of the 100x50 quad and lands on (200, 100). Scale and
    // turn are applied around that point.
    gfx.RenderVUZ4(&q, 200, 100, c.sx, c.sy, c.angle, 50, 25);
    ASSERT_EQ(gpu.draws.size(), 1u);
    const DrawCall& d = gpu.draws[0];
    EXPECT_EQ(d.kind, DrawCall::Kind::Quad);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(d.vertices[i].x, c.x[i], 1e-3) << c.name << " corner " << i;
        EXPECT_NEAR(d.vertices[i].y, c.y[i], 1e-3) << c.name << " corner " << i;
        EXPECT_FLOAT_EQ(d.vertices[i].z, 0.5f);
        EXPECT_EQ(d.vertices[i].color, 0x80FF0000u);
        EXPECT_FLOAT_EQ(d.vertices[i].u, q.v[i].u);
        EXPECT_FLOAT_EQ(d.vertices[i].v, q.v[i].v);
    }
}

// turned: after scale 2, left-top sits at (-100, -50) from the hot spot. A quarter turn with y
// pointing down maps (x, y) to (-y, x), giving (50, -100) and so the corner at (250, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadPlacementTest,
    ::testing::Values(
        // sy 0 takes sx: 100..300 by 50..150.
        QuadCase{"scale2", 2, 0, 0, {100, 100, 300, 300}, {50, 150, 150, 50}},
        QuadCase{"plain", 1, 1, 0, {150, 150, 250, 250}, {75, 125, 125, 75}},
        QuadCase{"stretch", 1, 2, 0, {150, 150, 250, 250}, {50, 150, 150, 50}},
        // A quarter turn clockwise on screen: left-top goes to (250, 0).
        QuadCase{"turned", 2, 0, static_cast<float>(M_PI / 2), {250, 150, 150, 250},
                 {0, 0, 200, 200}}),
    [](const ::testing::TestParamInfo<QuadCase>& i) { return std::string(i.param.name); });

TEST_F(RendererTest, LayerIsClampedIntoDepth) {
    // Negative layers clamp to depth 0, and 100 already gives full depth 1, as does anything above
    // it.
    EXPECT_FLOAT_EQ(VUZ::JINGFX::ConvertLayer(-5), 0.0f);
    EXPECT_FLOAT_EQ(VUZ::JINGFX::ConvertLayer(100), 1.0f);
    EXPECT_FLOAT_EQ(VUZ::JINGFX::ConvertLayer(250), 1.0f);
    // FlToDw gives the float's raw bit pattern.
    EXPECT_EQ(VUZ::JINGFX::FlToDw(1.0f), 0x3F800000u);
}

TEST_F(RendererTest, BoxIsFilledThenOutlinedWithoutChangingTheMode) {
    Open(1024, 768);
    gfx.SetBlendMode(VUZ::JENUM::BLEND_ADD);
    gpu.Clear();
    // The fill colour is the last argument and the outline colour the one before it. The result is
    // one untextured quad from (10, 20) to (110, 70), then four lines.
    gfx.RenderBox(10, 20, 110, 70, 0xFF00FF00u, 0x80000000u);
    ASSERT_EQ(gpu.draws.size(), 5u);
    EXPECT_EQ(gpu.draws[0].kind, DrawCall::Kind::Quad);
    EXPECT_EQ(gpu.draws[0].texture, 0u);
    EXPECT_EQ(gpu.draws[0].vertices[2].x, 110.0f);
    EXPECT_EQ(gpu.draws[0].vertices[2].y, 70.0f);
    EXPECT_EQ(gpu.draws[0].vertices[0].color, 0x80000000u);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(gpu.draws[i].kind, DrawCall::Kind::Line);
        EXPECT_EQ(gpu.draws[i].vertices[0].color, 0xFF00FF00u);
        // The lines keep preset 2 from the BLEND_ADD set above; the box draws in the current mode.
        EXPECT_EQ(gpu.draws[i].blend.preset, 2);
    }
    // Right edge runs from bottom to top.
    EXPECT_EQ(gpu.draws[4].vertices[0].y, 70.0f);
    EXPECT_EQ(gpu.draws[4].vertices[1].y, 20.0f);
    // The blend-change record was cleared after BLEND_ADD was set, so an empty record shows the
    // box sent no blend change.
    EXPECT_TRUE(gpu.blendChanges.empty());
}

// --- Blend presets --------------------------------------------------------

TEST_F(RendererTest, BlendModeIsAppliedOnlyWhenItChanges) {
    Open(1024, 768);
    // 0 means the mode was applied; 1 means it was already current and nothing was sent.
    EXPECT_EQ(gfx.SetBlendMode(VUZ::JENUM::BLEND_ALPHA), 0);
    EXPECT_EQ(gfx.SetBlendMode(VUZ::JENUM::BLEND_ALPHA), 1);
    EXPECT_EQ(gpu.blendChanges.size(), 1u);
    // 7 is no preset. The call returns 0, yet neither the mode nor the backend changes.
    EXPECT_EQ(gfx.SetBlendMode(static_cast<VUZ::JENUM::BLEND_MODE>(7)), 0);
    EXPECT_EQ(gfx.GetBlendMode(), VUZ::JENUM::BLEND_ALPHA);
    EXPECT_EQ(gpu.blendChanges.size(), 1u);
    // Quads of the same mode set nothing again.
    VUZ::VUZ4 q = Quad(10, 10);
    gfx.RenderVUZ4(&q, 0, 0, 1, 0, 0, 0, 0);
    gfx.RenderVUZ4(&q, 5, 5, 1, 0, 0, 0, 0);
    // Quads whose mode is already current send no further blend change.
    EXPECT_EQ(gpu.blendChanges.size(), 1u);
}

TEST_F(RendererTest, BlendPresetsSetTheirStates) {
    Open(1024, 768);
    using platform::BlendFactor;
    using platform::ColorOp;
    struct Expect {
        bool blend;
        BlendFactor dst;
        ColorOp op;
    };
    const Expect table[6] = {{false, BlendFactor::InvSrcAlpha, ColorOp::Modulate},
                             {true, BlendFactor::InvSrcAlpha, ColorOp::Modulate},
                             {true, BlendFactor::One, ColorOp::Modulate},
                             {true, BlendFactor::One, ColorOp::Add},
                             {true, BlendFactor::InvSrcAlpha, ColorOp::Add},  // 4 keeps 3's op
                             {true, BlendFactor::One, ColorOp::Modulate}};
    // Steps through presets 0 to 5 in order, so each colour op is checked right after the preset
    // before it. The source factor is SrcAlpha for every preset.
    for (int m = 0; m < 6; ++m) {
        gfx.SetBlendMode(static_cast<VUZ::JENUM::BLEND_MODE>(m));
        const platform::BlendState& s = gpu.currentBlend();
        EXPECT_EQ(s.preset, m);
        EXPECT_EQ(s.alphaBlend, table[m].blend) << m;
        EXPECT_EQ(s.src, BlendFactor::SrcAlpha) << m;
        EXPECT_EQ(s.dst, table[m].dst) << m;
        EXPECT_EQ(s.colorOp, table[m].op) << m;
    }
    // Point sprites stay on once a point preset switched them on.
    gfx.SetBlendMode(VUZ::JENUM::BLEND_OPAQUE);
    EXPECT_TRUE(gpu.currentBlend().pointSprites);
    // Mode 4 after a modulating mode keeps modulate.
    gfx.SetBlendMode(VUZ::JENUM::BLEND_POINT_ALPHA);
    EXPECT_EQ(gpu.currentBlend().colorOp, ColorOp::Modulate);
}

}  // namespace
}  // namespace renderertest
