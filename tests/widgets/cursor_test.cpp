#include <gtest/gtest.h>

#include <vector>

#include "engine/renderer.h"
#include "platform/window.h"
#include "sprite_test_files.h"
#include "support/draw_log.h"
#include "support/fake_engine.h"
#include "widgets/cursor.h"
#include "widgets/particles.h"

namespace {

using platform::DrawCall;

struct Bar {
    float l, t, r, b;
};

testsupport::FakeEngine::Options Mode(int dw, int dh, bool full) {
    testsupport::FakeEngine::Options o;
    o.desktopWidth = dw;
    o.desktopHeight = dh;
    o.fullScreen = full;
    return o;
}

// Draws the cursor in an overlay pass and returns the quads drawn.
std::vector<DrawCall> DrawCursor(testsupport::FakeEngine& engine, JMOUSEB& cursor) {
    engine.OpenOverlay();
    engine.ClearDraws();
    EXPECT_EQ(cursor.Render(0), 1);
    std::vector<DrawCall> quads = testsupport::Quads(engine.draws());
    engine.CloseOverlay();
    return quads;
}

float Area(const DrawCall& d) {
    return (d.vertices[2].x - d.vertices[0].x) * (d.vertices[2].y - d.vertices[0].y);
}

void ExpectBar(const DrawCall& d, const Bar& b) {
    EXPECT_FLOAT_EQ(d.vertices[0].x, b.l);
    EXPECT_FLOAT_EQ(d.vertices[0].y, b.t);
    EXPECT_FLOAT_EQ(d.vertices[2].x, b.r);
    EXPECT_FLOAT_EQ(d.vertices[2].y, b.b);
    EXPECT_FLOAT_EQ(d.view.scale, 1.0f);  // back-buffer pixels
    EXPECT_FLOAT_EQ(d.view.offsetX, 0.0f);
}

TEST(Cursor, FollowsTheMouseAndDrawsLastWithItsHotSpot) {
    testsupport::FakeEngine engine;
    spritetest::WritePng("arrow.png", 32, 32);
    JMOUSEB cursor("arrow.png");
    cursor.CalculateHotSpot(VUZ::JENUM::HS_LEFT_TOP);
    engine.MouseMove(300, 200);
    EXPECT_EQ(cursor.Update(0, 0.0f), 0);
    EXPECT_FLOAT_EQ(cursor.pos.x, 300);
    EXPECT_FLOAT_EQ(cursor.pos.y, 200);

    // Windowed: the back buffer is the design size, so every bar is empty.
    auto q = DrawCursor(engine, cursor);
    ASSERT_EQ(q.size(), 5u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Area(q[i]), 0.0f) << i;
    EXPECT_EQ(q[4].texture, cursor.GetTexture());
    EXPECT_FLOAT_EQ(q[4].vertices[0].x, 300);
    EXPECT_FLOAT_EQ(q[4].vertices[0].y, 200);
}

TEST(Cursor, PaintsTheLetterboxMarginsBlackInPixels) {
    struct Case {
        int dw, dh;
        Bar left, right, top, bottom;
        float scale;
        float offX, offY;
    };
    const std::vector<Case> cases = {
        // 1440x1080 centred: 240-pixel bars at the sides.
        {1920, 1080, {0, 0, 240, 1080}, {1680, 0, 1920, 1080}, {0, 0, 1920, 0}, {0, 1080, 1920, 1080},
         1.40625f, 240, 0},
        // 1280x960 centred: 32-pixel bars at the top and the bottom.
        {1280, 1024, {0, 0, 0, 1024}, {1280, 0, 1280, 1024}, {0, 0, 1280, 32}, {0, 992, 1280, 1024},
         1.25f, 0, 32},
        // An odd difference: the right bar takes the extra column.
        {1921, 1080, {0, 0, 240, 1080}, {1680, 0, 1921, 1080}, {0, 0, 1921, 0}, {0, 1080, 1921, 1080},
         1.40625f, 240, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dw << "x" << c.dh);
        testsupport::FakeEngine engine(Mode(c.dw, c.dh, true));
        spritetest::WritePng("arrow.png", 32, 32);
        JMOUSEB cursor("arrow.png");
        auto q = DrawCursor(engine, cursor);
        ASSERT_EQ(q.size(), 5u);
        ExpectBar(q[0], c.left);
        ExpectBar(q[1], c.right);
        ExpectBar(q[2], c.top);
        ExpectBar(q[3], c.bottom);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i].texture, cursor.margin->GetTexture());
        // The cursor itself is drawn in design coordinates again.
        EXPECT_FLOAT_EQ(q[4].view.scale, c.scale);
        EXPECT_FLOAT_EQ(q[4].view.offsetX, c.offX);
        EXPECT_FLOAT_EQ(q[4].view.offsetY, c.offY);
        EXPECT_EQ(engine.gfx()->designW, 1024);
    }
}

TEST(Cursor, MarginsStayBlackWhenTheCursorIsHidden) {
    testsupport::FakeEngine engine(Mode(1920, 1080, true));
    spritetest::WritePng("arrow.png", 32, 32);
    JMOUSEB cursor("arrow.png");
    cursor.SetColor(0);

    VUZ::JINGFX* g = engine.gfx();
    const unsigned long tex = cursor.margin->GetTexture();
    ASSERT_EQ(g->GetTextureW(tex), 2);
    uint32_t* px = g->TextureLock(tex);
    ASSERT_NE(px, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px[i], 0xFF000000u);
    g->TextureUnlock(tex);

    auto q = DrawCursor(engine, cursor);
    ASSERT_EQ(q.size(), 5u);
    EXPECT_EQ(q[0].vertices[0].color, 0xFFFFFFFFu);
    EXPECT_GT(Area(q[0]), 0.0f);
    EXPECT_EQ(q[4].vertices[0].color, 0u);
}

// A pointer that left the window is not drawn at its last place on the
// edge; the letterbox margins still are. While a button is held (a drag past
// the edge) it still counts as inside and is drawn; it is drawn again when it
// comes back.
TEST(Cursor, IsNotDrawnWhileThePointerIsOutsideTheWindowUnlessAButtonIsHeld) {
    testsupport::FakeEngine engine(Mode(1920, 1080, true));
    spritetest::WritePng("arrow.png", 32, 32);
    JMOUSEB cursor("arrow.png");
    engine.MouseMove(1000, 400);
    cursor.Update(0, 0.0f);
    auto pointer = [&engine](platform::WindowEvent::Type type) {
        platform::WindowEvent e;
        e.type = type;
        engine.WindowEvent(e);
    };
    auto cursorsDrawn = [&] {
        const auto q = DrawCursor(engine, cursor);
        EXPECT_GE(q.size(), 4u);  // the margins, always
        int n = 0;
        for (const DrawCall& d : q)
            if (d.texture == cursor.GetTexture()) ++n;
        return n;
    };
    EXPECT_EQ(cursorsDrawn(), 1);
    pointer(platform::WindowEvent::Type::MouseLeave);
    EXPECT_EQ(cursorsDrawn(), 0);
    engine.MouseButton(1, true);
    EXPECT_EQ(cursorsDrawn(), 1);
    engine.MouseButton(1, false);
    engine.AgeInput();
    engine.AgeInput();
    EXPECT_EQ(cursorsDrawn(), 0);
    pointer(platform::WindowEvent::Type::MouseEnter);
    EXPECT_EQ(cursorsDrawn(), 1);
}

// The sparkle trail behind the cursor follows the pointer and gives off
// sparkles while the pointer is in the window, by the same rule as the
// cursor: none while it is outside (they would pile up where it left), a
// held button counts as inside, and they come again when it is back.
TEST(Cursor, TheTrailGivesOffSparklesOnlyWhileThePointerIsInTheWindow) {
    testsupport::FakeEngine engine(Mode(1920, 1080, true));
    spritetest::WritePng("spark.png", 16, 16);
    VUZ::PARTIC trail("spark.png", VUZ::JENUM::IMG_PNG, 40);
    trail.SetType(VUZ::JP_TRAIL);
    trail.Feuer();
    // A tenth of a second a pass: one sparkle a pass at the trail's rate, and
    // none dies within the few passes here.
    engine.SetDt(0.1f);
    using T = platform::WindowEvent::Type;
    enum Input { NONE, LEAVE, ENTER, PRESS, RELEASE };
    struct Pass {
        const char* name;
        Input input;
        int born;
    };
    const Pass passes[] = {
        {"inside", NONE, 1},
        {"the pointer leaves", LEAVE, 0},
        {"still outside", NONE, 0},
        {"still outside, later", NONE, 0},
        {"a button held outside (a drag past the edge)", PRESS, 1},
        {"the button let go outside: its release pass still counts", RELEASE, 1},
        {"outside again", NONE, 0},
        {"the pointer comes back", ENTER, 1},
        {"inside again", NONE, 1},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.name);
        platform::WindowEvent e;
        switch (p.input) {
        case LEAVE: e.type = T::MouseLeave; engine.WindowEvent(e); break;
        case ENTER: e.type = T::MouseEnter; engine.WindowEvent(e); break;
        case PRESS: engine.MouseButton(1, true); break;
        case RELEASE: engine.MouseButton(1, false); break;
        case NONE: break;
        }
        // Where the pointer was last seen (the first window message also
        // reads the pointer's place after the mode set).
        engine.MouseMove(1000, 400);
        const int before = trail.sys.count;
        UpdateCursorTrail(trail, engine.input());
        EXPECT_EQ(trail.sys.count - before, p.born);
        EXPECT_FLOAT_EQ(trail.sys.emitterX, 1016.0f);
        EXPECT_FLOAT_EQ(trail.sys.emitterY, 424.0f);
        EXPECT_TRUE(trail.emitting);
        engine.AgeInput();
    }
}

}  // namespace
