#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "board/puzzle_piece.h"
#include "engine/frame_timer.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "support/fake_engine.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace {

using GAME::PIECE_OPT;
using GAME::PUZZLE_PIECES;
using JST::iPOINT;

struct PieceFixture : ::testing::Test {
    testsupport::FakeEngine engine;
    VUZ::ST_RANDOM random;

    // A piece of a 20x20 texture with a square outline, flown in from
    // `from` to `to` with the given turn.
    PUZZLE_PIECES* Make(iPOINT from, iPOINT to, int trt = 0, bool border = false) {
        const iPOINT square[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
        auto* anchor = new VUZ::JINCUTVECTOR;
        GAMETOOLS::IpointToCutVector(square, anchor, 4);
        auto* p = new PUZZLE_PIECES;
        p->SetPoints(anchor);
        PIECE_OPT o;
        o.texture = engine.MakeTexture(20, 20);
        o.gridPos = iPOINT(3, 2);
        o.dest = to;
        o.cellSize = iPOINT(16, 16);
        o.flyFrom = from;
        o.trt = trt;
        o.border = border;
        p->InitPiece(o, &random);
        return p;
    }

    std::vector<std::pair<float, float>> Outline(const PUZZLE_PIECES* p) {
        std::vector<std::pair<float, float>> v;
        for (auto* n = p->shape->next; n; n = n->next) v.push_back({n->x, n->y});
        return v;
    }

    // Draw calls of one overlay pass that runs fn.
    template <class F>
    std::vector<platform::DrawCall> Draws(F fn) {
        engine.OpenOverlay();
        engine.ClearDraws();
        fn();
        std::vector<platform::DrawCall> d = engine.draws();
        engine.CloseOverlay();
        return d;
    }
};

TEST_F(PieceFixture, InitPieceSetsUpTheFlyIn) {
    VUZ::ST_RANDOM ref;
    const float f = ref.GetRandomF(0.5f, 0.8f);
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(-300, 900), iPOINT(400, 300), 1, true));
    EXPECT_EQ(p->velocity.x, int(700 * f));
    EXPECT_EQ(p->velocity.y, int(-600 * f));
    EXPECT_GE(f, 0.5f);
    EXPECT_LE(f, 0.8f);
    EXPECT_EQ(p->sprite->pos.x, -300.0f);
    EXPECT_EQ(p->sprite->pos.y, 900.0f);
    EXPECT_EQ(p->dest.x, 400);
    EXPECT_EQ(p->col, 3);
    EXPECT_EQ(p->row, 2);
    EXPECT_EQ(p->cellSize.x, 16);
    EXPECT_TRUE(p->border);
    EXPECT_EQ(p->trt, 1);
    EXPECT_FLOAT_EQ(p->alpha, 1.0f);
    EXPECT_EQ(p->nstr, 0);
    EXPECT_FLOAT_EQ(p->sprite->angle, 1.570796325f);
    EXPECT_EQ(p->sprite->imageSize.x, 20);
    // The outline turned a quarter clockwise: (x, y) -> (-y, x).
    const auto o = Outline(p.get());
    ASSERT_EQ(o.size(), 4u);
    EXPECT_NEAR(o[0].first, -10.0f, 1e-4);  // node 3 (-10, 10)
    EXPECT_NEAR(o[0].second, -10.0f, 1e-4);
    EXPECT_NEAR(o[3].first, 10.0f, 1e-4);   // node 0 (-10, -10)
    EXPECT_NEAR(o[3].second, -10.0f, 1e-4);
}

TEST_F(PieceFixture, SlideEndsOnItsDestinationOrStopsWithinFivePixels) {
    struct Case {
        float x, y;
        int destX, destY, vx, vy;
        float dt;
        float wantX, wantY;
        int wantVx, wantVy;
    };
    const Case cases[] = {
        {100, 100, 200, 100, 50, 0, 0.5f, 125, 100, 50, 0},      // on its way
        {100, 100, 200, 100, 500, 0, 0.5f, 200, 100, 0, 0},      // would pass: ends exactly on it
        {100, 100, 104, 97, 50, 50, 0.5f, 100, 100, 0, 0},       // within 5 px: stops where it is
        {100, 100, 94, 300, -50, 900, 1.0f, 94, 300, 0, 0},      // both axes overshoot
        {100.5f, 100, 95, 100, -100, 0, 0.1f, 100.5f, 100, 0, 0},  // |95 - trunc(100.5)| = 5
    };
    for (const Case& k : cases) {
        std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
        p->sprite->pos = JST::fPOINT(k.x, k.y);
        p->dest = iPOINT(k.destX, k.destY);
        p->velocity = iPOINT(k.vx, k.vy);
        p->Update(false, k.dt);
        SCOPED_TRACE(::testing::Message() << k.x << "," << k.y << " -> " << k.destX << "," << k.destY);
        EXPECT_FLOAT_EQ(p->sprite->pos.x, k.wantX);
        EXPECT_FLOAT_EQ(p->sprite->pos.y, k.wantY);
        EXPECT_EQ(p->velocity.x, k.wantVx);
        EXPECT_EQ(p->velocity.y, k.wantVy);
    }
}

TEST_F(PieceFixture, BorderOnlyFadesLooseInnerPiecesAndTheyComeBack) {
    std::unique_ptr<PUZZLE_PIECES> inner(Make(iPOINT(0, 0), iPOINT(0, 0)));
    std::unique_ptr<PUZZLE_PIECES> edge(Make(iPOINT(0, 0), iPOINT(0, 0), 0, true));
    std::unique_ptr<PUZZLE_PIECES> grouped(Make(iPOINT(0, 0), iPOINT(0, 0)));
    grouped->nstr = 4;
    for (int i = 0; i < 10; ++i)
        for (PUZZLE_PIECES* p : {inner.get(), edge.get(), grouped.get()}) p->Update(true, 0.1f);
    EXPECT_LE(inner->alpha, 1e-5f);
    EXPECT_FLOAT_EQ(edge->alpha, 1.0f);
    EXPECT_FLOAT_EQ(grouped->alpha, 1.0f);
    inner->Update(true, 0.1f);
    EXPECT_EQ(inner->alpha, 0.0f);  // clamped
    // A faded piece casts no shadow; back in normal mode it returns in a second.
    EXPECT_TRUE(Draws([&] { inner->RenderShadow(); }).empty());
    for (int i = 0; i < 11; ++i) inner->Update(false, 0.1f);
    EXPECT_EQ(inner->alpha, 1.0f);
}

TEST_F(PieceFixture, LiftRisesAndFallsInHalfASecond) {
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->liftDir = 1;
    p->Update(false, 0.2f);
    EXPECT_FLOAT_EQ(p->lift, 0.4f);
    p->Update(false, 0.4f);
    EXPECT_FLOAT_EQ(p->lift, 1.0f);
    EXPECT_EQ(p->liftDir, 0);
    p->liftDir = -1;
    p->Update(false, 0.6f);
    EXPECT_FLOAT_EQ(p->lift, 0.0f);
    EXPECT_EQ(p->liftDir, 0);
}

TEST_F(PieceFixture, QuarterTurnsAboutAPivot) {
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->SetPos(110, 100);
    const auto before = Outline(p.get());
    p->ChangeRot(100.0f, 100.0f);
    EXPECT_FLOAT_EQ(p->turnProgress, 0.001f);
    // The outline turns at once.
    const auto after = Outline(p.get());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, -before[i].second);
        EXPECT_EQ(after[i].second, before[i].first);
    }
    p->Update(false, 0.05f);  // progress 0.451: half way, more or less
    EXPECT_GT(p->sprite->angle, 0.6f);
    EXPECT_LT(p->sprite->angle, 0.8f);
    const float r = std::hypot(p->sprite->pos.x - 100.0f, p->sprite->pos.y - 100.0f);
    EXPECT_NEAR(r, 10.0f, 1e-3);
    EXPECT_EQ(p->dest.x, int(p->sprite->pos.x));
    p->Update(false, 0.1f);  // past 1: the turn ends exactly
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(p->trt, 1);
    EXPECT_FLOAT_EQ(p->sprite->angle, 1.5708f);
    EXPECT_EQ(p->sprite->pos.x, 100.0f);
    EXPECT_EQ(p->sprite->pos.y, 110.0f);
    EXPECT_EQ(p->dest.x, 100);
    EXPECT_EQ(p->dest.y, 110);
    // Three more bring it upright again, angle exactly 0.
    for (int i = 0; i < 3; ++i) {
        p->ChangeRot(100.0f, 100.0f);
        p->Update(false, 0.2f);
    }
    EXPECT_EQ(p->trt, 0);
    EXPECT_EQ(p->sprite->angle, 0.0f);
    EXPECT_EQ(p->sprite->pos.x, 110.0f);
    EXPECT_EQ(p->sprite->pos.y, 100.0f);
    EXPECT_EQ(Outline(p.get()), before);
}

TEST_F(PieceFixture, TurnAnglesAreWorkedOutInDoubleAndStoredAsFloats) {
    // angle = float(progress x 1.5708), sprite angle = angle + trt x 1.5708;
    // products and sums in double, so they round once, to float, at the end.
    struct Case {
        int trt;
        float progress;
        float angle;  // the sprite's angle after one turn step
    };
    const Case cases[] = {
        {0, 0.001f, 0.00157080009f},      // in float: 0.00157079997
        {1, 0.0147000002f, 1.59389079f},  // in float: 1.59389067
        {2, 0.001f, 3.14317083f},         // in float: 3.1431706
        {3, 0.0284000002f, 4.75701094f},  // in float: 4.75701046
    };
    for (const Case& k : cases) {
        std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0), k.trt));
        p->SetPos(110, 100);
        p->ChangeRot(100.0f, 100.0f);
        p->turnProgress = k.progress;
        p->Rotation();
        EXPECT_EQ(p->sprite->angle, k.angle) << k.trt << " " << k.progress;
    }
    // Just below 1 the angle rounds to 1.570796 or more and the turn ends
    // (in float it would stay at 1.57079589 and turn one more frame).
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->SetPos(110, 100);
    p->ChangeRot(100.0f, 100.0f);
    p->turnProgress = 0.999997437f;
    p->Rotation();
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(p->trt, 1);
    EXPECT_EQ(p->sprite->pos.x, 100.0f);
    EXPECT_EQ(p->sprite->pos.y, 110.0f);
}

TEST_F(PieceFixture, LockedPieceDoesNotTurn) {
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->SetPos(50, 60);
    p->locked = true;
    const auto before = Outline(p.get());
    p->ChangeRot(0.0f, 0.0f);
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(Outline(p.get()), before);
    p->Update(false, 0.5f);
    EXPECT_EQ(p->sprite->pos.x, 50.0f);
    EXPECT_EQ(p->trt, 0);
}

TEST_F(PieceFixture, PieceInFrameIsStrictAndOrderFree) {
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->SetPos(100, 50);
    struct Case {
        int x1, y1, x2, y2;
        bool in;
    };
    const Case cases[] = {
        {0, 0, 200, 100, true}, {200, 100, 0, 0, true}, {200, 0, 0, 100, true},
        {100, 0, 200, 100, false},  // on the left edge
        {0, 0, 100, 100, false},    // on the right edge
        {0, 50, 200, 100, false}, {0, 0, 50, 40, false},
    };
    for (const Case& k : cases) EXPECT_EQ(p->PieceInFrame(k.x1, k.y1, k.x2, k.y2), k.in) << k.x1 << "," << k.y1;
    p->alpha = 0.999f;
    EXPECT_FALSE(p->PieceInFrame(0, 0, 200, 100));
}

TEST_F(PieceFixture, MovingAndPlacing) {
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->SetPos(10, 20);
    p->pivotX = 1.0f;
    p->turnStartX = 2.0f;
    p->Move(5.5f, -2.5f);
    EXPECT_FLOAT_EQ(p->sprite->pos.x, 15.5f);
    EXPECT_FLOAT_EQ(p->sprite->pos.y, 17.5f);
    EXPECT_EQ(p->dest.x, 15);
    EXPECT_EQ(p->dest.y, 17);
    EXPECT_FLOAT_EQ(p->pivotX, 6.5f);
    EXPECT_FLOAT_EQ(p->turnStartX, 7.5f);
    EXPECT_EQ(p->GetPosX(), 15);
    float x = 0, y = 0;
    p->GetPos(&x, &y);
    EXPECT_FLOAT_EQ(y, 17.5f);
    // A slide that takes one second.
    p->SetDestPoint(iPOINT(115, 17));
    EXPECT_EQ(p->velocity.x, 99);
    EXPECT_EQ(p->velocity.y, 0);
    p->SetPos(3, 4);
    EXPECT_EQ(p->velocity.x, 0);
    EXPECT_EQ(p->dest.x, 3);
    EXPECT_EQ(p->dest.y, 4);
    // After loading: the outline is turned trt times.
    p->trt = 2;
    const auto before = Outline(p.get());
    p->RotationPoint();
    const auto after = Outline(p.get());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].first, -before[i].first);
        EXPECT_EQ(after[i].second, -before[i].second);
    }
}

TEST_F(PieceFixture, DrawingShadowTintAndGlow) {
    std::unique_ptr<PUZZLE_PIECES> p(Make(iPOINT(0, 0), iPOINT(0, 0)));
    p->SetPos(300, 200);
    // Plain piece: one quad, alpha blending, white.
    auto d = Draws([&] { p->Render(); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].blend.preset, 1);
    EXPECT_EQ(d[0].vertices[0].color, 0xFFFFFFFFu);
    // Selected: red and green at 0.55.
    p->selected = true;
    d = Draws([&] { p->Render(); });
    EXPECT_EQ(d[0].vertices[0].color, 0xFF8C8CFFu);
    p->selected = false;
    // Highlight glows (additive, alpha 0.2 x 0.4) unless locked.
    p->highlight = true;
    d = Draws([&] { p->Render(); });
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].blend.preset, 3);
    EXPECT_EQ(d[1].vertices[0].color >> 24, 20u);  // 0.08 * 255 + 0.5
    p->locked = true;
    EXPECT_EQ(Draws([&] { p->Render(); }).size(), 1u);
    // ... but drawn at a given point the glow ignores the lock, and lands there too.
    d = Draws([&] { p->Render(500.0f, 100.0f); });
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].vertices[0].x, d[1].vertices[0].x);
    EXPECT_EQ(d[0].vertices[0].y, d[1].vertices[0].y);
    // A hint piece blinks with 1 - sin(t x 0.005), t the millisecond clock as
    // a float, the phase and the sine in double: after about 29 hours the
    // glow's alpha is 0.4 x 0.893 (a float phase would give 0.4 x 0.928).
    p->locked = false;
    p->hint = true;
    engine.game()->GetTimer()->curTime = 104960632u;
    const float k = static_cast<float>(1.0 - std::sin(static_cast<double>(104960632.0f) * 0.005));
    EXPECT_NEAR(k, 0.893f, 1e-3);
    d = Draws([&] { p->Render(); });
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].blend.preset, 3);
    EXPECT_EQ(d[1].vertices[0].color >> 24, 91u);
    p->hint = false;
    // A piece not quite opaque: no glow, no shadow.
    p->alpha = 0.999f;
    EXPECT_EQ(Draws([&] { p->Render(); }).size(), 1u);
    EXPECT_TRUE(Draws([&] { p->RenderShadow(); }).empty());
    // Shadow: offset by 10 * lift + 2, black at 0.8 at rest, position restored.
    p->alpha = 1.0f;
    p->highlight = false;
    const auto piece = Draws([&] { p->Render(); });
    const auto shadow = Draws([&] { p->RenderShadow(); });
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_FLOAT_EQ(shadow[0].vertices[0].x - piece[0].vertices[0].x, 2.0f);
    EXPECT_FLOAT_EQ(shadow[0].vertices[0].y - piece[0].vertices[0].y, 2.0f);
    EXPECT_EQ(shadow[0].vertices[0].color, 0xCC000000u);
    EXPECT_EQ(p->sprite->pos.x, 300.0f);
    p->lift = 1.0f;
    const auto lifted = Draws([&] { p->RenderShadow(); });
    EXPECT_FLOAT_EQ(lifted[0].vertices[0].x - piece[0].vertices[0].x, 12.0f);
    EXPECT_EQ(lifted[0].vertices[0].color, 0x66000000u);
    EXPECT_EQ(p->sprite->GetColor(), 0xFFFFFFFFul);
}

}  // namespace
