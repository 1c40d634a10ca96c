// The renderer on the real SDL window and OpenGL backend (needs a display:
// the test script runs these under Xvfb). Frames are read back and checked
// pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/game.h"
#include "platform/gpu_backend.h"
#include "platform/image.h"
#include "platform/window.h"
#include "support/rect_quad.h"
#include "support/temp_folder.h"

namespace {

using testsupport::CurrentTestFolder;
using testsupport::WriteFile;

VUZ::VUZ4 Quad(unsigned long tex, float w, float h, VUZ::JENUM::BLEND_MODE blend,
               unsigned long col = 0xFFFFFFFF) {
    return testsupport::RectQuad(w, h, tex, blend, col);
}

struct Frame {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

#define EXPECT_RGB_NEAR(c, r, g, b)                 \
    do {                                            \
        EXPECT_NEAR(Channel((c), 16), (r), 2) << std::hex << (c); \
        EXPECT_NEAR(Channel((c), 8), (g), 2) << std::hex << (c);  \
        EXPECT_NEAR(Channel((c), 0), (b), 2) << std::hex << (c);  \
    } while (0)

class OpenGlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        const auto folder = CurrentTestFolder() / "xdg" / "Co" / "Puzzles";
        WriteFile(folder / "game.xml",
                  "<Config><Main resX=\"1024\" resY=\"768\" support1024=\"true\" "
                  "FullScreen=\"false\" /></Config>");
        VUZ::SetPlatform(platform::MakeSdlWindow(), platform::MakeOpenGlBackend());
        game = VUZ::GetGame();
        game->SetGameName("Render test");
        game->SetClearColor(static_cast<int>(0xFF000000u));
        ASSERT_EQ(game->Init("Co", "Puzzles"), 0);
        gfx = game->GetGfx();
        game->GetGpu()->SetCaptureOnPresent(true);
        red = Solid(0xFFFF0000u);
        green = Solid(0x8000FF00u);
        blue = Solid(0xFF000080u);
        white = Solid(0xFFFFFFFFu);
    }
    void TearDown() override { VUZ::DestroyGameForTests(); }

    unsigned long Solid(uint32_t argb) {
        const unsigned long t = gfx->TextureCreate(16, 16);
        uint32_t* p = gfx->TextureLock(t);
        for (int i = 0; i < 256; ++i) p[i] = argb;
        gfx->TextureUnlock(t);
        return t;
    }

    // Scene: an opaque red square at 100,100 (100 px). Overlay: half-green
    // alpha over its top-left quarter, additive blue over its right half, and a
    // red square at the design's top-left corner.
    Frame DrawFrame() {
        EXPECT_EQ(gfx->BeginFrame(), 0);
        VUZ::VUZ4 scene = Quad(red, 100, 100, VUZ::JENUM::BLEND_OPAQUE);
        gfx->RenderVUZ4(&scene, 100, 100, 1, 0, 0, 0, 0);
        EXPECT_EQ(gfx->EndFrame(), 0);
        EXPECT_EQ(gfx->BeginPostFrame(), 0);
        VUZ::VUZ4 alpha = Quad(green, 50, 50, VUZ::JENUM::BLEND_ALPHA);
        gfx->RenderVUZ4(&alpha, 100, 100, 1, 0, 0, 0, 0);
        VUZ::VUZ4 add = Quad(blue, 50, 100, VUZ::JENUM::BLEND_ADD);
        gfx->RenderVUZ4(&add, 150, 100, 1, 0, 0, 0, 0);
        VUZ::VUZ4 corner = Quad(red, 10, 10, VUZ::JENUM::BLEND_ALPHA);
        gfx->RenderVUZ4(&corner, 0, 0, 1, 0, 0, 0, 0);
        // One additive point sprite, 16 units across, at (500, 500).
        VUZ::JINPARTICLE p{};
        p.alive = true;
        p.x = 500;
        p.y = 500;
        p.color = static_cast<int>(0xFF00FF00u);
        VUZ::JINPARTICSYS sys;
        sys.list = &p;
        sys.count = 1;
        sys.texture = white;
        sys.sizeFactor = 1.0f;
        sys.baseSize = 16;
        sys.blendMode = VUZ::JENUM::BLEND_POINT_ADD;
        gfx->RenderJPARTIC(&sys);
        EXPECT_EQ(gfx->EndPostFrame(), 0);
        Frame f;
        f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
        return f;
    }

    // Checks a frame drawn with the letterbox scale s and offset (ox, oy).
    void CheckFrame(const Frame& f, float s, int ox, int oy) {
        auto at = [&](float x, float y) {
            return f.At(ox + static_cast<int>(x * s), oy + static_cast<int>(y * s));
        };
        // Alpha blending: half green over red.
        EXPECT_RGB_NEAR(at(120, 120), 127, 128, 0);
        // Additive: red plus blue 0x80.
        EXPECT_RGB_NEAR(at(180, 150), 255, 0, 128);
        // The scene copy where no overlay quad lies: plain red, black around it.
        EXPECT_RGB_NEAR(at(120, 180), 255, 0, 0);
        EXPECT_RGB_NEAR(at(90, 150), 0, 0, 0);
        EXPECT_RGB_NEAR(at(120, 210), 0, 0, 0);
        // Design top-left corner.
        EXPECT_RGB_NEAR(at(1, 1), 255, 0, 0);
        EXPECT_RGB_NEAR(at(12, 12), 0, 0, 0);
        // The point sprite.
        EXPECT_RGB_NEAR(at(500, 500), 0, 255, 0);
        EXPECT_RGB_NEAR(at(503, 497), 0, 255, 0);
        EXPECT_RGB_NEAR(at(500, 520), 0, 0, 0);
    }

    VUZ::ST_GAME* game = nullptr;
    VUZ::JINGFX* gfx = nullptr;
    unsigned long red = 0, green = 0, blue = 0, white = 0;
};

TEST_F(OpenGlRenderTest, WindowedFrameBlendsAndCopiesTheScene) {
    const Frame f = DrawFrame();
    ASSERT_EQ(f.w, 1024);
    ASSERT_EQ(f.h, 768);
    CheckFrame(f, 1.0f, 0, 0);
}

TEST_F(OpenGlRenderTest, SurvivesVideoModeChangesAndLetterboxes) {
    const int dw = game->desktop.x, dh = game->desktop.y;
    ASSERT_GE(dw, 1024);
    game->ChangeResolution(1024, 768, true);
    Frame f = DrawFrame();
    ASSERT_EQ(f.w, dw);
    ASSERT_EQ(f.h, dh);
    const float s = gfx->scaleX;
    const int ox = gfx->offsetX, oy = gfx->offsetY;
    CheckFrame(f, s, ox, oy);
    // The margins stay the clear colour.
    if (ox > 0) {
        EXPECT_RGB_NEAR(f.At(ox - 1, dh / 2), 0, 0, 0);
        EXPECT_RGB_NEAR(f.At(0, 0), 0, 0, 0);
    }
    if (oy > 0) EXPECT_RGB_NEAR(f.At(dw / 2, oy - 1), 0, 0, 0);

    // Back to a window: the textures show as before.
    game->ChangeResolution(1280, 1024, false);
    f = DrawFrame();
    ASSERT_EQ(f.w, 1280);
    CheckFrame(f, 1.0f, 0, 0);

    // A texture changed after the switch shows its new pixels.
    uint32_t* p = gfx->TextureLock(red);
    for (int i = 0; i < 256; ++i) p[i] = 0xFF00FFFFu;
    gfx->TextureUnlock(red);
    f = DrawFrame();
    EXPECT_RGB_NEAR(f.At(1, 1), 0, 255, 255);
}

TEST_F(OpenGlRenderTest, EachQuadShowsTheTextureAsItWasWhenDrawn) {
    ASSERT_EQ(gfx->BeginFrame(), 0);
    ASSERT_EQ(gfx->EndFrame(), 0);
    ASSERT_EQ(gfx->BeginPostFrame(), 0);
    const unsigned long t = Solid(0xFFFF0000u);
    VUZ::VUZ4 q = Quad(t, 20, 20, VUZ::JENUM::BLEND_ALPHA);
    gfx->RenderVUZ4(&q, 10, 10, 1, 0, 0, 0, 0);
    uint32_t* p = gfx->TextureLock(t);
    for (int i = 0; i < 256; ++i) p[i] = 0xFF0000FFu;
    gfx->TextureUnlock(t);
    gfx->RenderVUZ4(&q, 40, 10, 1, 0, 0, 0, 0);
    q.blend = VUZ::JENUM::BLEND_ADD;
    q.col = 0xFF808080u;
    gfx->RenderVUZ4(&q, 40, 10, 1, 0, 0, 0, 0);
    gfx->RenderVUZ4(&q, 70, 10, 1, 0, 0, 0, 0);
    ASSERT_EQ(gfx->EndPostFrame(), 0);
    Frame f;
    f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
    EXPECT_RGB_NEAR(f.At(20, 20), 255, 0, 0);
    EXPECT_RGB_NEAR(f.At(50, 20), 0, 0, 255);    // 255 + 128 clamps
    EXPECT_RGB_NEAR(f.At(80, 20), 0, 0, 128);    // modulated by the grey colour
}

// Drawn at its own size on whole pixels (texture coordinates 0 to 1), with
// filtering on, a quad shows each texel on exactly one pixel, directly in the
// overlay and through the scene pass and its copy.
TEST_F(OpenGlRenderTest, AQuadAtItsTextureSizeOnWholePixelsShowsItsTexelsExactly) {
    constexpr int kW = 32, kH = 24;
    const unsigned long t = gfx->TextureCreate(kW, kH);
    uint32_t* p = gfx->TextureLock(t);
    auto texel = [](int x, int y) {
        return 0xFF000000u | (static_cast<uint32_t>(x * 8) << 16) | (static_cast<uint32_t>(y * 10) << 8) |
               static_cast<uint32_t>((x * 37 + y * 101) & 0xFF);
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) p[y * kW + x] = texel(x, y);
    gfx->TextureUnlock(t);
    VUZ::VUZ4 q = Quad(t, kW, kH, VUZ::JENUM::BLEND_ALPHA);
    ASSERT_EQ(gfx->BeginFrame(), 0);
    gfx->SetAnisotropic(true);
    gfx->RenderVUZ4(&q, 100, 60, 1, 0, 0, 0, 0);
    ASSERT_EQ(gfx->EndFrame(), 0);
    ASSERT_EQ(gfx->BeginPostFrame(), 0);
    gfx->RenderVUZ4(&q, 300, 60, 1, 0, 0, 0, 0);
    gfx->SetAnisotropic(false);
    ASSERT_EQ(gfx->EndPostFrame(), 0);
    Frame f;
    f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
    ASSERT_EQ(f.w, 1024);
    int wrong = 0;
    for (int left : {100, 300})
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((f.At(left + x, 60 + y) & 0xFFFFFFu) != (texel(x, y) & 0xFFFFFFu)) ++wrong;
    EXPECT_EQ(wrong, 0);
}

// A thumbnail drawn smaller than its image keeps the filtering it had: the
// same pixels as the anisotropic draw straight through the backend, and a
// 1-texel checkerboard at a quarter of its size comes out an even grey, not
// a pattern of the texels it happened to hit.
TEST_F(OpenGlRenderTest, AThumbnailDrawnSmallerShowsTheSamePictureAsBefore) {
    constexpr int kSide = 128, kShown = 32;
    platform::Image img;
    img.width = img.height = kSide;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) img.pixels.push_back(((x + y) & 1) ? 0xFFFFFFFFu : 0xFF000000u);
    ASSERT_TRUE(platform::SaveImageFile("checker.png", img));
    const unsigned long t = gfx->TextureLoad("checker.png");
    ASSERT_NE(t, gfx->GetDefaultTexture());
    VUZ::VUZ4 q = Quad(t, kSide, kSide, VUZ::JENUM::BLEND_OPAQUE);
    ASSERT_EQ(gfx->BeginFrame(), 0);
    ASSERT_EQ(gfx->EndFrame(), 0);
    ASSERT_EQ(gfx->BeginPostFrame(), 0);
    gfx->SetAnisotropic(true);
    gfx->RenderVUZ4(&q, 100, 100, 0.25f, 0, 0, 0, 0);
    // The same quad 100 pixels to the right, as every filtered draw was made
    // before: anisotropic filtering whatever the size.
    platform::GpuBackend* gpu = game->GetGpu();
    gpu->SetFilter(platform::Filter::Anisotropic);
    const float xs[4] = {200, 200, 232, 232}, ys[4] = {100, 132, 132, 100};
    const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
    platform::Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], 0.5f, 0xFFFFFFFFu, us[i], vs[i]};
    gpu->DrawQuad(v, t, true);
    gfx->SetAnisotropic(false);
    ASSERT_EQ(gfx->EndPostFrame(), 0);
    Frame f;
    f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
    int differ = 0, patterned = 0;
    for (int y = 0; y < kShown; ++y)
        for (int x = 0; x < kShown; ++x) {
            const uint32_t c = f.At(100 + x, 100 + y);
            if ((c & 0xFFFFFFu) != (f.At(200 + x, 100 + y) & 0xFFFFFFu)) ++differ;
            if (std::abs(Channel(c, 8) - 128) > 24) ++patterned;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(patterned, 0);
}

// Frames whose scene pass draws nothing (the main menu draws everything in
// the overlay pass) show the clear colour where an earlier frame's scene had
// something, and the scene comes back when it is drawn again.
TEST_F(OpenGlRenderTest, AnEmptySceneShowsClearedAfterADrawnOne) {
    auto frame = [&](bool square) {
        EXPECT_EQ(gfx->BeginFrame(), 0);
        if (square) {
            VUZ::VUZ4 q = Quad(red, 100, 100, VUZ::JENUM::BLEND_OPAQUE);
            gfx->RenderVUZ4(&q, 100, 100, 1, 0, 0, 0, 0);
        }
        EXPECT_EQ(gfx->EndFrame(), 0);
        EXPECT_EQ(gfx->BeginPostFrame(), 0);
        VUZ::VUZ4 corner = Quad(blue, 10, 10, VUZ::JENUM::BLEND_ALPHA);
        gfx->RenderVUZ4(&corner, 0, 0, 1, 0, 0, 0, 0);
        EXPECT_EQ(gfx->EndPostFrame(), 0);
        Frame f;
        f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
        return f;
    };
    for (bool square : {true, false, false, true, false}) {
        SCOPED_TRACE(square ? "scene drawn" : "scene empty");
        const Frame f = frame(square);
        if (square)
            EXPECT_RGB_NEAR(f.At(150, 150), 255, 0, 0);
        else
            EXPECT_RGB_NEAR(f.At(150, 150), 0, 0, 0);
        EXPECT_RGB_NEAR(f.At(5, 5), 0, 0, 128);
        EXPECT_RGB_NEAR(f.At(500, 400), 0, 0, 0);
    }
    // The magnifier's source, the scene texture, is clear too.
    EXPECT_EQ(gfx->BeginFrame(), 0);
    EXPECT_EQ(gfx->EndFrame(), 0);
    EXPECT_EQ(gfx->BeginPostFrame(), 0);
    VUZ::VUZ4 scene = Quad(gfx->GetScreen(), 200, 200, VUZ::JENUM::BLEND_OPAQUE);
    scene.v[1].v = scene.v[2].v = 0.5f;
    scene.v[2].u = scene.v[3].u = 0.5f;
    gfx->RenderVUZ4(&scene, 600, 300, 1, 0, 0, 0, 0);
    EXPECT_EQ(gfx->EndPostFrame(), 0);
    Frame f;
    f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
    EXPECT_RGB_NEAR(f.At(655, 375), 0, 0, 0);
}

// Off whole pixels a quad at its texture's size still blends neighbouring
// texels: a black and a white texel drawn half a pixel to the right show a
// grey pixel between them.
TEST_F(OpenGlRenderTest, AQuadOffWholePixelsIsStillFilteredLinearly) {
    const unsigned long t = gfx->TextureCreate(2, 1);
    uint32_t* p = gfx->TextureLock(t);
    p[0] = 0xFF000000u;
    p[1] = 0xFFFFFFFFu;
    gfx->TextureUnlock(t);
    VUZ::VUZ4 q = Quad(t, 2, 1, VUZ::JENUM::BLEND_OPAQUE);
    ASSERT_EQ(gfx->BeginFrame(), 0);
    ASSERT_EQ(gfx->EndFrame(), 0);
    ASSERT_EQ(gfx->BeginPostFrame(), 0);
    gfx->SetAnisotropic(true);
    gfx->RenderVUZ4(&q, 100.5f, 50, 1, 0, 0, 0, 0);
    gfx->RenderVUZ4(&q, 200, 50, 1, 0, 0, 0, 0);
    gfx->SetAnisotropic(false);
    ASSERT_EQ(gfx->EndPostFrame(), 0);
    Frame f;
    f.px = game->GetGpu()->ReadBackBuffer(&f.w, &f.h);
    EXPECT_RGB_NEAR(f.At(101, 50), 128, 128, 128);
    EXPECT_RGB_NEAR(f.At(200, 50), 0, 0, 0);
    EXPECT_RGB_NEAR(f.At(201, 50), 255, 255, 255);
}

}  // namespace
