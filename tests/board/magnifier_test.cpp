// The magnifier shows the finished scene around the mouse, enlarged: its quad
// samples the scene texture where the mouse area was drawn, in windowed and
// in letterboxed full-screen modes alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "board/puzzle_pieces_system.h"
#include "engine/renderer.h"
#include "support/draw_log.h"
#include "support/fake_engine.h"

namespace {

// Each case names a desktop and design size, a screen mode, and a mouse point given in design
// coordinates.
struct MagnifierCase {
    const char* name;
    int desktopW, desktopH;
    int designW, designH;
    bool fullScreen;
    int mouseX, mouseY;  // design coordinates
};

void PrintTo(const MagnifierCase& c, std::ostream* os) { *os << c.name; }

class MagnifierSampling : public ::testing::TestWithParam<MagnifierCase> {};

TEST_P(MagnifierSampling, QuadSamplesTheSceneUnderTheMouse) {
    const MagnifierCase& c = GetParam();
    testsupport::FakeEngine::Options o;
    o.desktopWidth = c.desktopW;
    o.desktopHeight = c.desktopH;
    o.designWidth = c.designW;
    o.designHeight = c.designH;
    o.fullScreen = c.fullScreen;
    // The fake engine derives the back buffer size and the scale and offset from design to back
    // buffer out of these options.
    testsupport::FakeEngine fake(o);
    VUZ::JINGFX* gfx = fake.gfx();

    GAME::PUZZLE_PIECES_SYSTEM board;
    board.state = 4;
    board.magnifier = true;
    fake.MouseMove(c.mouseX, c.mouseY);
    fake.OpenOverlay();
    fake.ClearDraws();
    board.PostRender();
    fake.CloseOverlay();

    // The screen texture holds the finished scene; the magnifier's quad is found among the draws
    // by this texture.
    const unsigned long scene = gfx->GetScreen();
    const std::vector<platform::DrawCall> quads = testsupport::Quads(fake.draws());
    const auto it = std::find_if(quads.begin(), quads.end(),
                                 [&](const platform::DrawCall& d) { return d.texture == scene; });
    ASSERT_NE(it, quads.end()) << "no quad drew the scene texture";
    // The bounds start far outside any texture coordinate, so the first vertex sets all four.
    float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
    for (const platform::Vertex& v : it->vertices) {
        u0 = std::min(u0, v.u);
        u1 = std::max(u1, v.u);
        v0 = std::min(v0, v.v);
        v1 = std::max(v1, v.v);
    }
    // The design-space area 140 x 105 around the mouse, in scene-texture
    // (back-buffer pixel) terms.
    const float bw = static_cast<float>(gfx->backW), bh = static_cast<float>(gfx->backH);
    // A design point maps to the back buffer by scaling, then adding the offset; this is where the
    // mouse area was drawn.
    const float px = static_cast<float>(c.mouseX) * gfx->scaleX + static_cast<float>(gfx->offsetX);
    const float py = static_cast<float>(c.mouseY) * gfx->scaleY + static_cast<float>(gfx->offsetY);
    // The centre of the sampled range must land within one back-buffer pixel of the mouse's drawn
    // position, and its width must be the 140 x 105 area scaled.
    EXPECT_NEAR((u0 + u1) / 2.0f * bw, px, 1.0f);
    EXPECT_NEAR((v0 + v1) / 2.0f * bh, py, 1.0f);
    EXPECT_NEAR((u1 - u0) * bw, 140.0f * gfx->scaleX, 1.0f);
    EXPECT_NEAR((v1 - v0) * bh, 105.0f * gfx->scaleY, 1.0f);
}

// The four cases cover windowed mode, letterboxed mode at the centre and near a corner, and a
// 16:10 desktop.
INSTANTIATE_TEST_SUITE_P(
    Modes, MagnifierSampling,
    ::testing::Values(MagnifierCase{"Windowed", 1920, 1080, 1024, 768, false, 300, 200},
                      MagnifierCase{"FullScreenWide", 1920, 1080, 1024, 768, true, 512, 384},
                      MagnifierCase{"FullScreenWideCorner", 1920, 1080, 1024, 768, true, 900, 650},
                      MagnifierCase{"FullScreen1280x800", 1280, 800, 1024, 768, true, 200, 600}),
    [](const ::testing::TestParamInfo<MagnifierCase>& i) { return std::string(i.param.name); });

}  // namespace
