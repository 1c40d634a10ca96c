// Renderer on the recording GPU backend: frame passes, letterbox, quad
// placement, blend presets, particle batches and textures.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data_file_report.h"
#include "engine/file_system.h"
#include "engine/renderer.h"
#include "platform/fakes/fake_window.h"
#include "platform/image.h"
#include "platform/fakes/recording_gpu.h"
#include "support/image_files.h"
#include "support/rect_quad.h"
#include "support/stderr_capture.h"
#include "support/stored_zip.h"
#include "support/temp_folder.h"
#include "support/zip_pack_maker.h"

namespace {

using platform::DrawCall;

// Fixture for every test below: a fake window and a recording backend, with the renderer built on
// both. window and gpu are declared before gfx, so they are constructed first and the pointers gfx
// gets refer to live objects.
class RendererTest : public ::testing::Test {
protected:
    // Opens a windowed w x h mode and clears the recorder, so calls made by Init are not counted
    // by later checks. An ASSERT inside this void helper returns from the helper only, not from
    // the test.
    void Open(int w, int h) {
        window.SetMode(w, h, false);
        ASSERT_EQ(gfx.Init(&window), 0);
        gpu.Clear();
    }
    platform::FakeWindow window{1920, 1080};
    platform::RecordingGpu gpu;
    VUZ::JINGFX gfx{&gpu, &window};
};

// Init returns -2 when the backend fails to start the device.
TEST_F(RendererTest, InitFailsWithoutDevice) {
    window.SetMode(1024, 768, false);
    gpu.failInit = true;
    EXPECT_EQ(gfx.Init(&window), -2);
}

// One full frame: the scene pass, then the overlay pass that copies the scene, and a single
// present.
TEST_F(RendererTest, FullFramePresentsOnceAndCopiesTheScene) {
    Open(1024, 768);
    gfx.SetClearColor(0xFF000000u);
    gfx.SetAdaptScreen(1024, 768);
    EXPECT_EQ(gfx.BeginFrame(), 0);
    EXPECT_EQ(gfx.EndFrame(), 0);
    EXPECT_EQ(gfx.BeginPostFrame(), 0);
    EXPECT_EQ(gfx.EndPostFrame(), 0);
    EXPECT_EQ(gpu.presentCount, 1);
    ASSERT_EQ(gpu.passes.size(), 2u);
    // Pass 0 draws into the scene texture and is cleared with the set colour; pass 1 draws onto
    // the back buffer.
    EXPECT_EQ(gpu.passes[0].target, platform::Target::Scene);
    EXPECT_EQ(gpu.passes[1].target, platform::Target::BackBuffer);
    EXPECT_EQ(gpu.passes[0].clearColor, 0xFF000000u);
    // The overlay pass starts with the scene drawn 1:1 over the back buffer.
    ASSERT_EQ(gpu.draws.size(), 1u);
    const DrawCall& copy = gpu.draws[0];
    EXPECT_EQ(copy.texture, gfx.GetScreen());
    // Preset 1 is the alpha preset: InvSrcAlpha destination, modulate.
    EXPECT_EQ(copy.blend.preset, 1);
    EXPECT_FLOAT_EQ(copy.view.scale, 1.0f);
    // Vertex order is left-top, left-bottom, right-bottom, right-top. u and v cover the whole
    // scene texture and the colour is opaque white, so the copy is unchanged.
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

// The four frame calls are accepted only in the order BeginFrame, EndFrame, BeginPostFrame,
// EndPostFrame. A call out of turn returns -1 and leaves the current step in place, as the
// successful calls that follow show.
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
    // Only the one completed frame is presented.
    EXPECT_EQ(gpu.presentCount, 1);
}

TEST_F(RendererTest, LostDeviceSkipsTheFrame) {
    Open(1024, 768);
    gpu.status = platform::DeviceStatus::Lost;
    // A lost device refuses the frame before any pass starts and does not try a reset.
    EXPECT_EQ(gfx.BeginFrame(), -1);
    EXPECT_TRUE(gpu.passes.empty());
    EXPECT_EQ(gpu.resetCount, 0);
}

TEST_F(RendererTest, ResetFrameDrawsAndPresentsNothing) {
    Open(1024, 768);
    gfx.SetBlendMode(VUZ::JENUM::BLEND_ADD);
    gpu.status = platform::DeviceStatus::NeedsReset;
    // A device needing a reset is reset once, and BeginFrame returns 2 with no frame open. The
    // rest of the sequence is refused and nothing is presented.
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
    // If the backend cannot begin the overlay pass, BeginPostFrame prints the notice and returns
    // to idle, so the next frame can start.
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
    // Scale is min(backW / designW, backH / designH). Wider: min(1.875, 1.40625) = 1.40625, 1024 x
    // 1.40625 = 1440 wide, offset (1920 - 1440) / 2 = 240. Taller: min(1.25, 1.333) = 1.25, 768 x
    // 1.25 = 960 high, offset (1024 - 960) / 2 = 32.
    gfx.SetAdaptScreen(c.designW, c.designH);
    EXPECT_FLOAT_EQ(gfx.scaleX, c.scale);
    EXPECT_FLOAT_EQ(gfx.scaleY, c.scale);
    EXPECT_EQ(gfx.scaledW, c.scaledW);
    EXPECT_EQ(gfx.scaledH, c.scaledH);
    EXPECT_EQ(gfx.offsetX, c.offX);
    EXPECT_EQ(gfx.offsetY, c.offY);
    // Once adapted, the reported back size is the design size the game draws in.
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
    // A different mode resets the device once, at the new width.
    EXPECT_EQ(gpu.resetCount, 1);
    EXPECT_EQ(gpu.lastResetWidth, 1920);
    // The scene texture is remade at the new back buffer size.
    EXPECT_EQ(gfx.GetTextureW(gfx.GetScreen()), 1920);
    EXPECT_EQ(gfx.GetTextureH(gfx.GetScreen()), 1080);
    gfx.SetAdaptScreen(1024, 768);
    // Adapting afterwards uses the new size: 1024x768 inside 1920x1080 gives offset 240, as in the
    // Wider case.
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

// --- Quad placement -------------------------------------------------------

VUZ::VUZ4 Quad(float w, float h) { return testsupport::RectQuad(w, h, 0, VUZ::JENUM::BLEND_ALPHA, 0x80FF0000); }

// Scale factors and turn for RenderVUZ4, with the expected screen corners in vertex order.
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
    // The quad is 100x50, and the hot spot (50, 25), its centre, lands on (200, 100). Scale and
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

// turned: after scale 2, left-top is (-100, -50) from the hot spot. A quarter turn with y pointing
// down maps (x, y) to (-y, x), so (50, -100) and the corner at (250, 0).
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
    // Negative layers clamp to depth 0, and 100 or more give depth 1.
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
    // The fill colour is the last argument and the outline colour the one before it. The fill quad
    // spans (10, 20) to (110, 70) with no texture.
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
        // The outline keeps preset 2 from the BLEND_ADD set above.
        EXPECT_EQ(gpu.draws[i].blend.preset, 2);
    }
    // Right edge runs from bottom to top.
    EXPECT_EQ(gpu.draws[4].vertices[0].y, 70.0f);
    EXPECT_EQ(gpu.draws[4].vertices[1].y, 20.0f);
    // The recorder was cleared after BLEND_ADD, so no blend change at all means drawing a box
    // leaves the current mode as it was.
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
    // Drawing quads whose mode is already current sends no further blend change.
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

// --- Particles ------------------------------------------------------------

struct ParticleList {
    std::vector<VUZ::JINPARTICLE> items;
    VUZ::JINPARTICSYS sys;
    // Links alive + dead particles in vector order into one list for RenderJPARTIC, with texture
    // 7, preset 5 and a size of 32 x 0.5 = 16 units.
    ParticleList(int alive, int dead) {
        items.resize(alive + dead);
        for (size_t i = 0; i < items.size(); ++i) {
            VUZ::JINPARTICLE& p = items[i];
            p = VUZ::JINPARTICLE{};
            // With dead > 0, the indexes below 2 * dead alternate alive and dead, and every index
            // from 2 * dead on is alive. The counts only come out right when alive >= dead. With
            // dead = 0, every particle is alive.
            p.alive = static_cast<int>(i) % (dead > 0 ? 2 : 1) == 0 || static_cast<int>(i) >= 2 * dead;
            p.x = static_cast<float>(i);
            p.y = 2.0f;
            p.z = 0.0f;
            // The colour's low bits carry the index, so a drawn point can be traced back to its
            // particle.
            p.color = static_cast<int>(0xFF000000u | static_cast<unsigned>(i));
            // Each particle points to the next in the vector, and the last one to null.
            p.next = i + 1 < items.size() ? &items[i + 1] : nullptr;
        }
        // An empty list gets a null head and count 0.
        sys.list = items.empty() ? nullptr : &items[0];
        sys.count = static_cast<int>(items.size());
        sys.texture = 7;
        sys.sizeFactor = 0.5f;
        sys.baseSize = 32;
        sys.blendMode = 5;
    }
};

TEST_F(RendererTest, ParticlesAreDrawnInBatchesOf500AliveOnes) {
    Open(1024, 768);
    struct Case {
        int alive, dead;
        std::vector<size_t> batches;
    };
    // 1234 alive fill batches of 500, 500 and 234. 500 alive among 800 particles make one batch,
    // so only alive particles fill a batch. No particles give no draw and still return 0.
    const Case cases[] = {{1234, 0, {500, 500, 234}},
                          {500, 0, {500}},
                          {500, 300, {500}},
                          {1, 0, {1}},
                          {0, 0, {}}};
    for (const Case& c : cases) {
        gpu.Clear();
        ParticleList list(c.alive, c.dead);
        EXPECT_EQ(gfx.RenderJPARTIC(&list.sys), 0);
        ASSERT_EQ(gpu.draws.size(), c.batches.size()) << c.alive << "/" << c.dead;
        size_t alive = 0;
        for (size_t i = 0; i < c.batches.size(); ++i) {
            const DrawCall& d = gpu.draws[i];
            EXPECT_EQ(d.kind, DrawCall::Kind::Points);
            EXPECT_EQ(d.points.size(), c.batches[i]);
            EXPECT_EQ(d.texture, 7u);
            EXPECT_EQ(d.blend.preset, 5);
            // Every batch is drawn as point sprites with the system's texture 7 and preset 5.
            EXPECT_TRUE(d.blend.pointSprites);
            alive += d.points.size();
        }
        EXPECT_EQ(alive, static_cast<size_t>(c.alive));
    }
}

TEST_F(RendererTest, ParticlesKeepListOrderAndSkipDeadOnes) {
    Open(1024, 768);
    ParticleList list(3, 2);  // items 0..4: dead ones are 1 and 3
    gfx.RenderJPARTIC(&list.sys);
    ASSERT_EQ(gpu.draws.size(), 1u);
    const auto& pts = gpu.draws[0].points;
    ASSERT_EQ(pts.size(), 3u);
    // Points follow the linked order 0, 2, 4, with the dead 1 and 3 left out.
    EXPECT_FLOAT_EQ(pts[0].x, 0.0f);
    EXPECT_FLOAT_EQ(pts[1].x, 2.0f);
    EXPECT_FLOAT_EQ(pts[2].x, 4.0f);
    EXPECT_EQ(pts[2].color, 0xFF000004u);
    // 16 units seen by the pixel camera of a 768-line back buffer.
    EXPECT_NEAR(gpu.draws[0].pointSize, 16.0f * 2.0f * std::tan(M_PI / 8) * 768.0 / 769.0, 1e-3);
}

// --- Textures -------------------------------------------------------------

TEST_F(RendererTest, FailedLoadsGiveTheDefaultTextureAndKeepTheLastSize) {
    Open(1024, 768);
    // TextureCreate records its size as the last texture size.
    const unsigned long made = gfx.TextureCreate(30, 20);
    ASSERT_NE(made, 0u);
    EXPECT_EQ(gfx.LastTexWidth(), 30);
    EXPECT_EQ(gfx.LastTexHeight(), 20);

    testing::internal::CaptureStdout();
    // A missing file and a missing pack both fall back to the default texture. The pack failure is
    // printed with code 1 and the image name.
    EXPECT_EQ(gfx.TextureLoad("missing.png"), gfx.GetDefaultTexture());
    EXPECT_EQ(gfx.TextureLoadZip("DATA/nopack", "a.png", "secret"), gfx.GetDefaultTexture());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("\n\nTextue not load missing.png\n"), std::string::npos);
    EXPECT_NE(out.find("Zip textue not load 1 a.png\n"), std::string::npos);
    EXPECT_EQ(out.find("secret"), std::string::npos);  // passwords are never traced
    // Failed loads leave the last size from TextureCreate in place.
    EXPECT_EQ(gfx.LastTexWidth(), 30);
    EXPECT_EQ(gfx.LastTexHeight(), 20);

    // The default texture is 8x8 opaque white and is never freed.
    const unsigned long def = gfx.GetDefaultTexture();
    // Freeing the default texture is refused with -1.
    EXPECT_EQ(gfx.TextureFree(def), -1);
    EXPECT_EQ(gfx.GetTextureW(def), 8);
    uint32_t* px = gfx.TextureLock(def);
    ASSERT_NE(px, nullptr);
    // Index 63 is the last pixel of the 8x8 texture.
    EXPECT_EQ(px[63], 0xFFFFFFFFu);
    gfx.TextureUnlock(def);
}

// A pack that cannot give its images is named on standard error with what is
// drawn instead: once per pack and problem, however many images it fails.
TEST_F(RendererTest, DamagedPacksAreNamedOncePerProblem) {
    Open(1024, 768);
    const std::string png = testsupport::PngBytes(4, 4);
    struct Case {
        const char* what;
        std::function<void()> make;  // makes "pack"
        std::vector<const char*> loads;
        std::string told;
    };
    // Each case loads the listed names and expects exactly one warning line. A second failing
    // name, or the same name again, for the same pack and problem adds nothing.
    const std::vector<Case> cases = {
        {"missing", [] {}, {"a.png", "b.png"},
         "Warning: pack cannot be opened (no such file): its images are drawn plain white.\n"},
        {"random bytes", [] { testsupport::WriteFile("pack", std::string(3000, '\x5a')); }, {"a.png", "b.png"},
         "Warning: pack cannot be opened (Not a zip archive): its images are drawn plain white.\n"},
        {"a folder", [] { std::filesystem::create_directory("pack"); }, {"a.png"},
         "Warning: pack cannot be opened (it is a folder): its images are drawn plain white.\n"},
        {"entries missing", [&] { testpacks::MakePack("pack", {{"a.png", png, "pw"}}); },
         {"a.png", "x.png", "y.png"},
         "Warning: pack lacks images the game names (such as \"x.png\"): those images are drawn plain white.\n"},
        {"entries damaged",
         [&] {
             // Both entries are written stored, uncompressed, so b.png's text appears in the file
             // as is and can be found and changed below.
             testsupport::WriteStoredZip(
                 "pack", std::vector<std::pair<std::string, std::string>>{{"a.png", png}, {"b.png", "0123456789"}});
             std::string bytes = testsupport::ReadFile("pack");
             bytes[bytes.find("0123456789")] = 'X';  // the CRC no longer matches
             testsupport::WriteFile("pack", bytes);
         },
         {"a.png", "b.png", "b.png"},
         "Warning: pack holds images that cannot be read (b.png: CRC error): those images are drawn plain "
         "white.\n"},
        {"an entry that is no image", [&] { testpacks::MakePack("pack", {{"t.png", "text", "pw"}}); },
         {"t.png", "t.png"},
         "Warning: pack holds images that cannot be read (t.png: no image the game can read): those images are "
         "drawn plain white.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's pack, whether file or folder, so each case starts without
        // it.
        std::filesystem::remove_all("pack");
        c.make();
        // Clears the record of packs already reported, so this case's warning is printed again.
        VUZ::ForgetDataFileReportsForTests();
        // Standard output also gets the per-load messages. It is captured and thrown away, so only
        // standard error is compared.
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        for (const char* name : c.loads) gfx.TextureLoadZip("pack", name, "pw");
        const std::string err = stderrCapture.Take();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(err, c.told);
    }
}

TEST_F(RendererTest, LoadedImagesKeepTheirPixelsAndSize) {
    Open(1024, 768);
    platform::Image img;
    img.width = 3;
    img.height = 2;
    // Includes half-transparent and fully transparent pixels, so alpha has to survive the save and
    // load.
    img.pixels = {0xFF112233u, 0x80FFFFFFu, 0x00000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
    ASSERT_TRUE(platform::SaveImageFile("pic.png", img));
    const unsigned long tex = gfx.TextureLoad("pic.png");
    ASSERT_NE(tex, gfx.GetDefaultTexture());
    EXPECT_EQ(gfx.LastTexWidth(), 3);
    EXPECT_EQ(gfx.LastTexHeight(), 2);
    int pitch = 0;
    uint32_t* px = gfx.TextureLock(tex, &pitch);
    ASSERT_NE(px, nullptr);
    // Pitch is in bytes: 3 pixels of 4 bytes each. Rows therefore have no padding, and the six
    // pixels read in order.
    EXPECT_EQ(pitch, 12);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(px[i], img.pixels[i]) << i;
    EXPECT_EQ(gfx.TextureUnlock(tex), 0);
    EXPECT_EQ(gfx.TextureFree(tex), 0);
    // After a free the handle is unknown: a second free, the size queries and the lock all report
    // failure.
    EXPECT_EQ(gfx.TextureFree(tex), -1);
    EXPECT_EQ(gfx.GetTextureW(tex), -1);
    EXPECT_EQ(gfx.GetTextureWH(tex).x, -1);
    EXPECT_EQ(gfx.TextureLock(tex), nullptr);
}

TEST_F(RendererTest, PackImagesLoadThroughTheSelection) {
    Open(1024, 768);
    ASSERT_NO_FATAL_FAILURE(testsupport::WritePng("tmp.png", 5, 7, 0xFF336699u));
    const std::string png = testsupport::ReadFile("tmp.png");
    // The pack holds a 5x7 image and an entry that is not an image, both under the password pw.
    ASSERT_TRUE(testpacks::MakePack("pack", {{"img/a.png", png, "pw", true},
                                             {"img/text.png", "not an image", "pw", false}}));
    const unsigned long before = gfx.TextureCreate(2, 3);
    ASSERT_NE(before, 0u);

    testing::internal::CaptureStdout();
    // Entry names are matched exactly: img/A.png does not find img/a.png and is reported with code
    // 3.
    EXPECT_EQ(gfx.TextureLoadZip("pack", "img/A.png", "pw"), gfx.GetDefaultTexture());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip textue not load 3 img/A.png\n"), std::string::npos);
    EXPECT_EQ(gfx.LastTexWidth(), 2);  // unchanged by a missing entry

    testing::internal::CaptureStdout();
    // An entry that exists but is not an image is reported with code 2, again without the
    // password.
    EXPECT_EQ(gfx.TextureLoadZip("pack", "img/text.png", "pw"), gfx.GetDefaultTexture());
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Zip textue not load 2 img/text.png\n"), std::string::npos);
    EXPECT_EQ(out.find("pw"), std::string::npos);

    // With a pack and password selected in ifile, TextureLoadSelected reads the name from that
    // pack. Both are reset to null right after, so later loads use plain paths.
    VUZ::ifile.curPack = "pack";
    VUZ::ifile.curPass = "pw";
    const unsigned long tex = gfx.TextureLoadSelected("img/a.png");
    VUZ::ifile.curPack = nullptr;
    VUZ::ifile.curPass = nullptr;
    ASSERT_NE(tex, gfx.GetDefaultTexture());
    EXPECT_EQ(gfx.LastTexWidth(), 5);
    EXPECT_EQ(gfx.LastTexHeight(), 7);
    // Index 34 is the last of the 5 x 7 = 35 pixels, filled with the colour written.
    EXPECT_EQ(gfx.TextureLock(tex)[34], 0xFF336699u);
    // Without a selection the name is a plain file path.
    EXPECT_NE(gfx.TextureLoadSelected("tmp.png"), gfx.GetDefaultTexture());
}

TEST_F(RendererTest, LockRecordsTheLockedTextureSize) {
    Open(1024, 768);
    // Locking a records its 16x4 size as the last size, even though the 2x2 texture was created
    // after it.
    const unsigned long a = gfx.TextureCreate(16, 4);
    gfx.TextureCreate(2, 2);
    ASSERT_NE(gfx.TextureLock(a), nullptr);
    EXPECT_EQ(gfx.LastTexWidth(), 16);
    EXPECT_EQ(gfx.LastTexHeight(), 4);
    // A zero or negative size makes no texture and returns 0.
    EXPECT_EQ(gfx.TextureCreate(0, 5), 0u);
    EXPECT_EQ(gfx.TextureCreate(-3, 5), 0u);
}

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
    // Drops whatever was recorded since Init and BeginFrame, so the single draw below is the one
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
        // Cleared after Init and before the frame. The scene pass draws nothing, so the only draw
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
    // Scale 0.5 shrinks the quad to 32 units. This draw and the next give a single Anisotropic
    // change.
    gfx.RenderVUZ4(&q, 0, 0, 0.5f, 0.0f, 0.0f, 0, 0);
    gfx.RenderVUZ4(&q, 0, 0, 0.5f, 0.0f, 0.0f, 0, 0);
    gfx.SetAnisotropic(false);
    // Turning filtering off twice and then drawing gives a single Point change.
    gfx.SetAnisotropic(false);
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
    // baseSize 16 at sizeFactor 1 is 16 units, about 13.24 pixels on a 768-line back buffer. That
    // is under the 64-texel texture and over the 4-texel one.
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
