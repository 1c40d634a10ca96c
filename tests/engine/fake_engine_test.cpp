// The headless helper other tests build on.
#include <gtest/gtest.h>

#include "engine/engine_globals.h"
#include "engine/input_state.h"
#include "support/fake_engine.h"

namespace {

// Counters the render callbacks bump, so the test can tell that each ran exactly once per
// StepFrame.
int gScene = 0, gOverlay = 0;
// Draws one quad through the global vuz, so that StepFrame records a scene draw ahead of the
// screen copy.
void Scene() {
    ++gScene;
    VUZ::VUZ4 q;
    q.v[0] = {0, 0, 0, 0};
    q.v[1] = {0, 10, 0, 1};
    q.v[2] = {10, 10, 1, 1};
    q.v[3] = {10, 0, 1, 0};
    vuz->RenderVUZ4(&q, 5, 5, 1, 0, 0, 0, 0);
}
void Overlay() { ++gOverlay; }

TEST(FakeEngine, GivesAStartedGameOnTheFakes) {
    testsupport::FakeEngine engine;
    EXPECT_EQ(Game, engine.game());
    EXPECT_EQ(vuz, engine.gfx());
    EXPECT_EQ(INPUTNAME, engine.input());
    EXPECT_EQ(engine.game()->GetScreenWidth(), 1024);
    EXPECT_EQ(engine.game()->GetScreenHeight(), 768);
    EXPECT_TRUE(engine.draws().empty());

    const unsigned long tex = engine.MakeTexture(4, 3, 0xFF00FF00u);
    EXPECT_EQ(engine.game()->LastTexWidth(), 4);
    // A 4 by 3 texture holds 12 pixels, so index 11 is the last one and shows that the fill
    // reached the end.
    EXPECT_EQ(engine.gfx()->TextureLock(tex)[11], 0xFF00FF00u);
    engine.gfx()->TextureUnlock(tex);

    engine.MouseMove(300, 200);
    // The press sets Lkm to 1, and one StepUpdate moves it to 2, so the button state advances once
    // per update.
    engine.MouseButton(1, true);
    EXPECT_EQ(engine.input()->Lkm(), 1);
    engine.SetDt(0.02f);
    engine.StepUpdate();
    EXPECT_EQ(engine.input()->Lkm(), 2);
    EXPECT_FLOAT_EQ(engine.game()->GetDt(), 0.02f);
    EXPECT_EQ(engine.input()->GetMouseX(), 300);

    gScene = gOverlay = 0;
    engine.game()->SetRnd(Scene);
    engine.game()->SetPostRnd(Overlay);
    engine.StepFrame();
    EXPECT_EQ(gScene, 1);
    EXPECT_EQ(gOverlay, 1);
    EXPECT_EQ(engine.gpu().presentCount, 1);
    ASSERT_EQ(engine.draws().size(), 2u);  // the quad, then the scene copy
    EXPECT_EQ(engine.draws()[0].target, platform::Target::Scene);
    EXPECT_EQ(engine.draws()[1].texture, engine.gfx()->GetScreen());

    // ClearDraws drops the frame's records, so back() can only be the line drawn between
    // OpenOverlay and CloseOverlay.
    engine.ClearDraws();
    engine.OpenOverlay();
    engine.gfx()->RenderLine(0, 0, 5, 5, 0xFFFFFFFFu);
    engine.CloseOverlay();
    EXPECT_EQ(engine.draws().back().kind, platform::DrawCall::Kind::Line);
}

// In full screen, the 1024 by 768 picture is drawn 1440 pixels wide, starting 240 pixels in.
// Window x 240 + 720 maps to (720 / 1440) * 1024 = 512, and y 540 maps to 384.
TEST(FakeEngine, LetterboxedFullScreenMapsWindowPixels) {
    testsupport::FakeEngine::Options o;
    o.fullScreen = true;
    testsupport::FakeEngine engine(o);
    EXPECT_EQ(engine.gfx()->offsetX, 240);
    platform::WindowEvent e;
    e.type = platform::WindowEvent::Type::MouseMove;
    e.x = 240 + 1440 / 2;
    e.y = 540;
    engine.WindowEvent(e);
    EXPECT_EQ(engine.input()->GetMouseX(), 512);
    EXPECT_EQ(engine.input()->GetMouseY(), 384);
}

}  // namespace
