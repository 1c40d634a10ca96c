// Renderer on the recording GPU backend: the texture filter of each draw.
#include <ostream>
#include <string>

#include "renderer_fixture.h"
#include "support/rect_quad.h"

namespace renderertest {
namespace {

using platform::DrawCall;

// What a textured draw does to its texture decides its filter: point
// sampling with filtering off (in a window), anisotropic filtering where the
// draw shrinks the texture along some axis, plain linear filtering where it
// shows it at its size or larger. Letterboxed, filtering is on whatever was asked.
struct FilterCase {
    const char* name;
    bool letterboxed;       // back buffer 1920x1080, design 1024x768
    bool filteringOn;       // SetAnisotropic
    float w, h;             // quad size in design units (texture 64 x 64)
    float uMax;             // texture coordinates 0..uMax across, 0..1 down
    // Turn in radians passed to RenderVUZ4. AtItsSizeTurned shows that turning alone does not
    // count as shrinking.
    float angle;
    platform::Filter expected;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class RendererFilter : public RendererTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RendererFilter, EachDrawGetsTheFilterOfWhatItDoesToItsTexture) {
    const FilterCase& c = GetParam();
    // The letterboxed case sets the mode itself, with the third SetMode argument true; Open always
    // passes false.
    if (c.letterboxed) {
        window.SetMode(1920, 1080, true);
        ASSERT_EQ(gfx.Init(&window), 0);
    } else {
        Open(1024, 768);
    }
    gfx.SetAdaptScreen(1024, 768);
    const unsigned long tex = gfx.TextureCreate(64, 64);
    ASSERT_EQ(gfx.BeginFrame(), 0);
    gfx.SetAnisotropic(c.filteringOn);
    // Drops whatever was recorded since Init and BeginFrame, so the one draw below is the only one
    // checked.
    gpu.draws.clear();
    VUZ::VUZ4 q = testsupport::RectQuad(c.w, c.h, tex);
    // Vertices 2 and 3 are the right-hand corners, so uMax repeats the texture that many times
    // across the quad.
    q.v[2].u = q.v[3].u = c.uMax;
    gfx.RenderVUZ4(&q, 300.5f, 200.25f, 1.0f, 0.0f, c.angle, 0, 0);
    gfx.EndFrame();
    ASSERT_EQ(gpu.draws.size(), 1u);
    EXPECT_EQ(gpu.draws[0].filter, c.expected);
}

using platform::Filter;
// Letterboxed, the 1024x768 design on 1920x1080 scales by 1.40625: 40 units become 56.25 pixels,
// under the 64-pixel texture, while 64 units become 90. WiderButShorter shrinks only down, since
// 60 < 64. RepeatedTwiceAcross fits 128 texels into 64 units.
INSTANTIATE_TEST_SUITE_P(
    Draws, RendererFilter,
    ::testing::Values(
        FilterCase{"OffInAWindow", false, false, 64, 64, 1, 0, Filter::Point},
        FilterCase{"OffInAWindowShrunk", false, false, 16, 16, 1, 0, Filter::Point},
        FilterCase{"AtItsSize", false, true, 64, 64, 1, 0, Filter::Linear},
        FilterCase{"AtItsSizeTurned", false, true, 64, 64, 1, 0.7f, Filter::Linear},
        FilterCase{"Enlarged", false, true, 200, 130, 1, 0, Filter::Linear},
        FilterCase{"Shrunk", false, true, 32, 32, 1, 0, Filter::Anisotropic},
        FilterCase{"ShrunkTurned", false, true, 40, 40, 1, 2.0f, Filter::Anisotropic},
        FilterCase{"WiderButShorter", false, true, 128, 60, 1, 0, Filter::Anisotropic},
        FilterCase{"RepeatedTwiceAcross", false, true, 64, 64, 2, 0, Filter::Anisotropic},
        FilterCase{"LetterboxedOffAtItsSize", true, false, 64, 64, 1, 0, Filter::Linear},
        // 50 design units are 70.3 pixels: enlarged on the screen.
        FilterCase{"LetterboxedSmallerInDesignUnits", true, false, 50, 50, 1, 0, Filter::Linear},
        FilterCase{"LetterboxedShrunkOnTheScreen", true, true, 40, 40, 1, 0, Filter::Anisotropic}),
    [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST_F(RendererTest, TheSceneCopyIsLinearLetterboxedAndPointSampledInAWindow) {
    for (bool letterboxed : {false, true}) {
        SCOPED_TRACE(letterboxed ? "letterboxed" : "windowed");
        // The windowed 1024x768 mode holds the design at scale 1. The 1920x1080 letterbox
        // stretches it by 1.40625, so the copy is filtered linearly.
        window.SetMode(letterboxed ? 1920 : 1024, letterboxed ? 1080 : 768, letterboxed);
        ASSERT_EQ(gfx.Init(&window), 0);
        gfx.SetAdaptScreen(1024, 768);
        gfx.SetAnisotropic(false);
        // Cleared after Init and before the frame; the scene pass draws nothing, so the only draw
        // left is the copy made by BeginPostFrame.
        gpu.Clear();
        ASSERT_EQ(gfx.BeginFrame(), 0);
        gfx.EndFrame();
        ASSERT_EQ(gfx.BeginPostFrame(), 0);
        ASSERT_EQ(gpu.draws.size(), 1u);
        EXPECT_EQ(gpu.draws[0].texture, gfx.GetScreen());
        EXPECT_EQ(gpu.draws[0].filter, letterboxed ? Filter::Linear : Filter::Point);
        gfx.EndPostFrame();
    }
}

TEST_F(RendererTest, AFilterIsPassedOnOnlyWhenItChanges) {
    Open(1024, 768);
    gfx.SetAdaptScreen(1024, 768);
    const unsigned long tex = gfx.TextureCreate(64, 64);
    ASSERT_EQ(gfx.BeginFrame(), 0);
    // Cleared after BeginFrame, so only changes caused by the draws below are counted.
    gpu.filterChanges.clear();
    gfx.SetAnisotropic(true);
    VUZ::VUZ4 q = testsupport::RectQuad(64, 64, tex);
    // Five draws at scale 1 show the 64-unit quad at its 64-texel size, giving a single Linear
    // change.
    for (int i = 0; i < 5; ++i) gfx.RenderVUZ4(&q, 10.0f * i, 0, 1.0f, 0.0f, 0.0f, 0, 0);
    // Scale 0.5 shrinks the quad to 32 units. The two draws give a single Anisotropic change.
    gfx.RenderVUZ4(&q, 0, 0, 0.5f, 0.0f, 0.0f, 0, 0);
    gfx.RenderVUZ4(&q, 0, 0, 0.5f, 0.0f, 0.0f, 0, 0);
    gfx.SetAnisotropic(false);
    gfx.SetAnisotropic(false);
    // Turning filtering off twice and drawing once gives a single Point change.
    gfx.RenderVUZ4(&q, 0, 0, 1.0f, 0.0f, 0.0f, 0, 0);
    gfx.EndFrame();
    EXPECT_EQ(gpu.filterChanges,
              (std::vector<Filter>{Filter::Linear, Filter::Anisotropic, Filter::Point}));
}

TEST_F(RendererTest, APointSpriteSmallerThanItsTextureIsFilteredAnisotropically) {
    Open(1024, 768);
    gfx.SetAdaptScreen(1024, 768);
    const unsigned long big = gfx.TextureCreate(64, 64), small = gfx.TextureCreate(4, 4);
    VUZ::JINPARTICLE p{};
    p.alive = true;
    VUZ::JINPARTICSYS sys;
    sys.list = &p;
    sys.count = 1;
    sys.sizeFactor = 1.0f;
    // baseSize 16 at sizeFactor 1 is 16 units, the same size as in the particle test, about 13.24
    // pixels. That is under the 64-texel texture and over the 4-texel one.
    sys.baseSize = 16;
    sys.blendMode = VUZ::JENUM::BLEND_POINT_ADD;
    ASSERT_EQ(gfx.BeginFrame(), 0);
    gfx.SetAnisotropic(true);
    sys.texture = big;
    gfx.RenderJPARTIC(&sys);
    sys.texture = small;
    gfx.RenderJPARTIC(&sys);
    gfx.EndFrame();
    ASSERT_EQ(gpu.draws.size(), 2u);
    EXPECT_EQ(gpu.draws[0].filter, Filter::Anisotropic);
    EXPECT_EQ(gpu.draws[1].filter, Filter::Linear);
}

}  // namespace
}  // namespace renderertest
