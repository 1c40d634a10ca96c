// Glyphs and point sprites on the real window and OpenGL backend, where only
// the pixels tell where a glyph lands and how large a particle is drawn.
// Needs a display (the test script runs it under Xvfb).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/game.h"
#include "engine/renderer.h"
#include "platform/gpu_backend.h"
#include "platform/image.h"
#include "platform/window.h"
#include "support/image_files.h"
#include "support/temp_folder.h"
#include "widgets/font.h"
#include "widgets/particles.h"
#include "widgets/sprite.h"

namespace {

int Red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int Green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }

class SpritePixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        const auto folder = testsupport::CurrentTestFolder() / "xdg" / "Co" / "Pixels";
        testsupport::WriteFile(folder / "game.xml",
                               "<Config><Main resX=\"1024\" resY=\"768\" support1024=\"true\" "
                               "FullScreen=\"false\" /></Config>");
        VUZ::SetPlatform(platform::MakeSdlWindow(), platform::MakeOpenGlBackend());
        game = VUZ::GetGame();
        game->SetGameName("Sprite pixels");
        game->SetClearColor(static_cast<int>(0xFF000000u));
        ASSERT_EQ(game->Init("Co", "Pixels"), 0);
        gfx = game->GetGfx();
        game->GetGpu()->SetCaptureOnPresent(true);
    }
    void TearDown() override { VUZ::DestroyGameForTests(); }

    // Runs draw in the overlay pass of one frame and reads the frame back.
    template <class F>
    void Frame(F draw) {
        ASSERT_EQ(gfx->BeginFrame(), 0);
        gfx->EndFrame();
        ASSERT_EQ(gfx->BeginPostFrame(), 0);
        draw();
        gfx->EndPostFrame();
        px = game->GetGpu()->ReadBackBuffer(&w, &h);
        ASSERT_EQ(static_cast<size_t>(w) * h, px.size());
    }
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }

    VUZ::ST_GAME* game = nullptr;
    VUZ::JINGFX* gfx = nullptr;
    std::vector<uint32_t> px;
    int w = 0, h = 0;
};

TEST_F(SpritePixelsTest, GlyphsLandWhereTheLayoutPutsThem) {
    // A 32x16 page: left half red (glyph A), right half green (glyph B).
    platform::Image page;
    page.width = 32;
    page.height = 16;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) page.pixels.push_back(x < 16 ? 0xFFFF0000u : 0xFF00FF00u);
    ASSERT_TRUE(platform::SaveImageFile("page.png", page));
    testsupport::WriteFile("pix.fnt",
                           "<font><info size=\"16\"/><pages><page file=\"page.png\"/></pages>"
                           "<chars count=\"2\">"
                           "<char id=\"65\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>"
                           "<char id=\"66\" x=\"16\" y=\"0\" width=\"16\" height=\"16\" yoffset=\"4\"/>"
                           "</chars></font>");
    VUZ::JFONT font("pix.fnt");
    font.spacing = 8;
    Frame([&] {
        font.align = 8;  // right-middle at (400, 300): L = 48, offsets 48 and 8
        font.Render(400, 300, "AB");
    });
    // A covers 352..367 x 292..307; B 376..391 x 296..311; 8 px gap between.
    EXPECT_GT(Red(At(354, 294)), 200);
    EXPECT_GT(Red(At(365, 305)), 200);
    EXPECT_LT(Red(At(350, 300)) + Green(At(350, 300)), 30);
    EXPECT_LT(Red(At(371, 300)) + Green(At(371, 300)), 30);
    EXPECT_GT(Green(At(378, 309)), 200);
    EXPECT_LT(Green(At(378, 294)), 30);  // B sits 4 px lower
    EXPECT_LT(Red(At(395, 300)) + Green(At(395, 300)), 30);
}

TEST_F(SpritePixelsTest, PointSpriteSizeIsSizeFactorTimesTextureHeight) {
    ASSERT_NO_FATAL_FAILURE(testsupport::WritePng("dot.png", 32, 32));
    VUZ::PARTIC p("dot.png", VUZ::JENUM::IMG_PNG, 10);
    p.SetType(VUZ::JP_DEFAULT);
    p.sys.sizeFactor = 0.5f;  // 16 pixels
    p.sys.startColor = p.sys.midColor = p.sys.endColor = static_cast<int>(0xFFFFFFFFu);
    p.particle.color = static_cast<int>(0xFFFFFFFFu);
    p.ShootAt(1, 500, 400);
    Frame([&] { p.Render(0); });
    EXPECT_GT(Red(At(500, 400)), 200);
    EXPECT_GT(Red(At(494, 394)), 200);
    EXPECT_GT(Red(At(505, 405)), 200);
    EXPECT_LT(Red(At(489, 400)), 30);
    EXPECT_LT(Red(At(511, 400)), 30);
    EXPECT_LT(Red(At(500, 389)), 30);
    EXPECT_LT(Red(At(500, 411)), 30);
}

}  // namespace
