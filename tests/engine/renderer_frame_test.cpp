// Renderer on the recording GPU backend: frame passes, the letterbox and video
// modes.
#include <ostream>
#include <string>
#include <vector>

#include "renderer_fixture.h"

namespace renderertest {
namespace {

using platform::DrawCall;

// The mode is set as Open would set it. Init returns -2 when the backend fails to start the
// device.
TEST_F(RendererTest, InitFailsWithoutDevice) {
    window.SetMode(1024, 768, false);
    gpu.failInit = true;
    EXPECT_EQ(gfx.Init(&window), -2);
}

TEST_F(RendererTest, FullFramePresentsOnceAndCopiesTheScene) {
    Open(1024, 768);
    gfx.SetClearColor(0xFF000000u);
    gfx.SetAdaptScreen(1024, 768);
    EXPECT_EQ(gfx.BeginFrame(), 0);
    EXPECT_EQ(gfx.EndFrame(), 0);
    EXPECT_EQ(gfx.BeginPostFrame(), 0);
    EXPECT_EQ(gfx.EndPostFrame(), 0);
    // Pass 0 targets the scene texture and is cleared with the set colour; pass 1 targets the back
    // buffer.
    EXPECT_EQ(gpu.presentCount, 1);
    ASSERT_EQ(gpu.passes.size(), 2u);
    EXPECT_EQ(gpu.passes[0].target, platform::Target::Scene);
    EXPECT_EQ(gpu.passes[1].target, platform::Target::BackBuffer);
    EXPECT_EQ(gpu.passes[0].clearColor, 0xFF000000u);
    // The overlay pass starts with the scene drawn 1:1 over the back buffer.
    ASSERT_EQ(gpu.draws.size(), 1u);
    const DrawCall& copy = gpu.draws[0];
    EXPECT_EQ(copy.texture, gfx.GetScreen());
    // Preset 1 is the alpha preset (InvSrcAlpha destination, modulate), as
    // BlendPresetsSetTheirStates lists.
    EXPECT_EQ(copy.blend.preset, 1);
    EXPECT_FLOAT_EQ(copy.view.scale, 1.0f);
    // Corners run left-top, left-bottom, right-bottom, right-top. The full texture 0..1 in opaque
    // white covers the 1024x768 back buffer, so the scene is copied unchanged.
    const float xs[4] = {0, 0, 1024, 1024}, ys[4] = {0, 768, 768, 0};
    const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(copy.vertices[i].x, xs[i]);
        EXPECT_FLOAT_EQ(copy.vertices[i].y, ys[i]);
        EXPECT_FLOAT_EQ(copy.vertices[i].u, us[i]);
        EXPECT_FLOAT_EQ(copy.vertices[i].v, vs[i]);
        EXPECT_EQ(copy.vertices[i].color, 0xFFFFFFFFu);
    }
}

// Only the order BeginFrame, EndFrame, BeginPostFrame, EndPostFrame is accepted. A call out of
// turn returns -1 and leaves the current step in place, as the later successful calls show.
TEST_F(RendererTest, CallsOutOfOrderAreRefused) {
    Open(1024, 768);
    EXPECT_EQ(gfx.EndFrame(), -1);
    EXPECT_EQ(gfx.GetFrameState(), VUZ::JINGFX::FRAME_IDLE);
    EXPECT_EQ(gfx.BeginPostFrame(), -1);
    EXPECT_EQ(gfx.EndPostFrame(), -1);
    EXPECT_EQ(gfx.BeginFrame(), 0);
    EXPECT_EQ(gfx.BeginFrame(), -1);
    EXPECT_EQ(gfx.BeginPostFrame(), -1);
    EXPECT_EQ(gfx.EndPostFrame(), -1);
    EXPECT_EQ(gfx.EndFrame(), 0);
    EXPECT_EQ(gfx.EndFrame(), -1);
    EXPECT_EQ(gfx.BeginPostFrame(), 0);
    EXPECT_EQ(gfx.BeginFrame(), -1);
    EXPECT_EQ(gfx.EndPostFrame(), 0);
    EXPECT_EQ(gpu.presentCount, 1);
}

// A lost device refuses the frame before any pass starts and does not try a reset.
TEST_F(RendererTest, LostDeviceSkipsTheFrame) {
    Open(1024, 768);
    gpu.status = platform::DeviceStatus::Lost;
    EXPECT_EQ(gfx.BeginFrame(), -1);
    EXPECT_TRUE(gpu.passes.empty());
    EXPECT_EQ(gpu.resetCount, 0);
}

TEST_F(RendererTest, ResetFrameDrawsAndPresentsNothing) {
    Open(1024, 768);
    gfx.SetBlendMode(VUZ::JENUM::BLEND_ADD);
    gpu.status = platform::DeviceStatus::NeedsReset;
    // NeedsReset makes BeginFrame reset the device once and return 2 with no frame open, so the
    // three calls after it are refused.
    EXPECT_EQ(gfx.BeginFrame(), 2);
    EXPECT_EQ(gpu.resetCount, 1);
    EXPECT_EQ(gfx.EndFrame(), -1);
    EXPECT_EQ(gfx.BeginPostFrame(), -1);
    EXPECT_EQ(gfx.EndPostFrame(), -1);
    EXPECT_EQ(gpu.presentCount, 0);
    EXPECT_TRUE(gpu.passes.empty());
    // The remembered preset is applied again after the reset.
    EXPECT_EQ(gpu.currentBlend().preset, 2);
    // The next frame runs normally.
    EXPECT_EQ(gfx.BeginFrame(), 0);
}

TEST_F(RendererTest, FailedOverlayBeginAbandonsTheFrame) {
    Open(1024, 768);
    ASSERT_EQ(gfx.BeginFrame(), 0);
    ASSERT_EQ(gfx.EndFrame(), 0);
    gpu.failBeginPass = true;
    testing::internal::CaptureStdout();
    // When the overlay pass cannot begin, the notice is printed and the state drops back to idle,
    // so BeginFrame works again.
    EXPECT_EQ(gfx.BeginPostFrame(), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Rendering cancel\n");
    EXPECT_EQ(gfx.GetFrameState(), VUZ::JINGFX::FRAME_IDLE);
    gpu.failBeginPass = false;
    EXPECT_EQ(gfx.BeginFrame(), 0);
}

// Back buffer and design sizes, with the expected uniform scale, scaled design size and centring
// offset.
struct LetterboxCase {
    const char* name;
    int backW, backH, designW, designH;
    float scale;
    int scaledW, scaledH, offX, offY;
};
void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.name; }

class LetterboxTest : public RendererTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, DesignAreaIsScaledUniformlyAndCentred) {
    const LetterboxCase& c = GetParam();
    Open(c.backW, c.backH);
    // Scale is min(backW / designW, backH / designH). Wider: min(1.875, 1.40625) = 1.40625, 1440
    // wide, offset (1920 - 1440) / 2 = 240. Taller: min(1.25, 1.333) = 1.25, 960 high, offset
    // (1024 - 960) / 2 = 32.
    gfx.SetAdaptScreen(c.designW, c.designH);
    EXPECT_FLOAT_EQ(gfx.scaleX, c.scale);
    EXPECT_FLOAT_EQ(gfx.scaleY, c.scale);
    EXPECT_EQ(gfx.scaledW, c.scaledW);
    EXPECT_EQ(gfx.scaledH, c.scaledH);
    EXPECT_EQ(gfx.offsetX, c.offX);
    EXPECT_EQ(gfx.offsetY, c.offY);
    // Once adapted, the reported back size is the design size, not the pixel size.
    EXPECT_EQ(gfx.GetBackWidth(), c.designW);
    EXPECT_EQ(gfx.GetBackHeight(), c.designH);
    // A design point lands on pixel design * s + offset.
    const platform::View& v = gpu.currentView();
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offsetX, static_cast<float>(c.offX));
    EXPECT_FLOAT_EQ(v.offsetY, static_cast<float>(c.offY));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, LetterboxTest,
    ::testing::Values(LetterboxCase{"Wider", 1920, 1080, 1024, 768, 1.40625f, 1440, 1080, 240, 0},
                      LetterboxCase{"Taller", 1280, 1024, 1024, 768, 1.25f, 1280, 960, 0, 32},
                      LetterboxCase{"SameSize", 1024, 768, 1024, 768, 1.0f, 1024, 768, 0, 0}),
    [](const ::testing::TestParamInfo<LetterboxCase>& i) { return std::string(i.param.name); });

TEST_F(RendererTest, NoDesignSizeDrawsOneToOne) {
    Open(1024, 768);
    // A zero design size means no adaptation: the real back size, scale 1 and no offset.
    gfx.SetAdaptScreen(0, 0);
    EXPECT_EQ(gfx.GetBackWidth(), 1024);
    EXPECT_FLOAT_EQ(gfx.scaleX, 1.0f);
    EXPECT_EQ(gfx.offsetX, 0);
}

TEST_F(RendererTest, ChangeVideoModeResizesAndSkipsTheSameMode) {
    Open(1024, 768);
    testing::internal::CaptureStdout();
    // Asking for the mode already in use prints nothing and resets nothing.
    gfx.ChangeVideoMode(1024, 768, false);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(gpu.resetCount, 0);

    testing::internal::CaptureStdout();
    gfx.ChangeVideoMode(1920, 1080, true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("ChangeVideoMode...\n", 0), 0u);
    EXPECT_NE(out.find("change video mode ok\n"), std::string::npos);
    EXPECT_EQ(gpu.resetCount, 1);
    EXPECT_EQ(gpu.lastResetWidth, 1920);
    // The scene texture is remade at the new back buffer size.
    EXPECT_EQ(gfx.GetTextureW(gfx.GetScreen()), 1920);
    EXPECT_EQ(gfx.GetTextureH(gfx.GetScreen()), 1080);
    gfx.SetAdaptScreen(1024, 768);
    // Adapting after the change uses the new size: 1024x768 in 1920x1080 gives offset 240, as in
    // the Wider case.
    EXPECT_EQ(gfx.offsetX, 240);
}

TEST_F(RendererTest, AvailableResolutionsAreLandscapeAt60Hz) {
    window.SetModes({{1024, 768, 60, 32},
                     {1024, 768, 75, 32},
                     {768, 1024, 60, 32},
                     {1280, 1024, 60, 16},
                     {1920, 1080, 60, 32},
                     {1920, 1080, 60, 32}});
    // Starts non-empty to show that the call replaces the list; the (1, 1) entry is gone
    // afterwards.
    std::vector<JST::iPOINT> modes{JST::iPOINT(1, 1)};
    gfx.fGetAvailableResolution(modes);
    // Kept are 1024x768 and both 1920x1080 entries at 60. Dropped are the 75 entry, the portrait
    // 768x1024, and the 1280x1024 entry whose last field is 16.
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0].x, 1024);
    EXPECT_EQ(modes[0].y, 768);
    EXPECT_EQ(modes[1].x, 1920);
    EXPECT_EQ(modes[2].x, 1920);  // duplicates kept
}

}  // namespace
}  // namespace renderertest
