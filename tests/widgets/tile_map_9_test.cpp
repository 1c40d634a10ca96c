#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "sprite_test_files.h"
#include "support/fake_engine.h"
#include "widgets/sprite.h"
#include "widgets/tile_map_9.h"

namespace {

using GAME::JTILE_MAP_9;

struct Rect {
    float l, t, r, b;
};

// Where a part is drawn: its quad placed by position and hot spot.
Rect Drawn(const JSPRITE* s) {
    const float l = s->pos.x - static_cast<float>(s->hotSpot.x);
    const float t = s->pos.y - static_cast<float>(s->hotSpot.y);
    return {l, t, l + s->QuadWidth(), t + s->QuadHeight()};
}

// Left column 20 wide, right column 30; top row 16 high, bottom row 24.
// The edges and the centre are small images that must repeat.
class TileMapTest : public ::testing::Test {
protected:
    testsupport::FakeEngine engine;
    std::unique_ptr<JTILE_MAP_9> frame;

    void SetUp() override {
        const struct {
            const char* name;
            int w, h;
        } images[] = {{"lt.png", 20, 16}, {"t.png", 8, 16}, {"rt.png", 30, 16},
                      {"l.png", 20, 10},  {"c.png", 12, 12}, {"r.png", 30, 10},
                      {"lb.png", 20, 24}, {"b.png", 8, 24},  {"rb.png", 30, 24}};
        for (const auto& i : images) spritetest::WritePng(i.name, i.w, i.h);
        frame = std::make_unique<JTILE_MAP_9>("lt.png", "t.png", "rt.png", "l.png", "c.png", "r.png",
                                              "lb.png", "b.png", "rb.png");
    }

    JSPRITE* P(int code) { return frame->Part(code); }

    Rect Box() {
        const Rect a = Drawn(P(11));
        const Rect b = Drawn(P(33));
        return {a.l, a.t, b.r, b.b};
    }

    // Every part's rectangle meets its neighbours edge to edge.
    void ExpectTiled() {
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col) {
                SCOPED_TRACE(row * 10 + col);
                const Rect r = Drawn(P(row * 10 + col));
                if (col < 3) {
                    EXPECT_FLOAT_EQ(r.r, Drawn(P(row * 10 + col + 1)).l);
                }
                if (row < 3) {
                    EXPECT_FLOAT_EQ(r.b, Drawn(P((row + 1) * 10 + col)).t);
                }
            }
    }
};

TEST_F(TileMapTest, SetSizePixCentresTheOuterBoxOnThePosition) {
    frame->SetPos(500, 400);
    frame->SetSizePix(200, 100);
    const Rect box = Box();
    EXPECT_FLOAT_EQ(box.r - box.l, 200);
    EXPECT_FLOAT_EQ(box.b - box.t, 100);
    EXPECT_FLOAT_EQ((box.l + box.r) / 2, 500);
    EXPECT_FLOAT_EQ((box.t + box.b) / 2, 400);
    ExpectTiled();
    EXPECT_FLOAT_EQ(P(22)->QuadWidth(), 150);
    EXPECT_FLOAT_EQ(P(22)->QuadHeight(), 60);
    EXPECT_FLOAT_EQ(P(12)->QuadHeight(), 16);  // edges keep their other side
    EXPECT_FLOAT_EQ(P(21)->QuadWidth(), 20);

    // Moving keeps the size.
    frame->SetPos(101, 77);
    const Rect moved = Box();
    EXPECT_FLOAT_EQ(moved.r - moved.l, 200);
    EXPECT_FLOAT_EQ(moved.b - moved.t, 100);
    EXPECT_NEAR((moved.l + moved.r) / 2, 101, 0.5f);
    EXPECT_NEAR((moved.t + moved.b) / 2, 77, 0.5f);
    ExpectTiled();
}

TEST_F(TileMapTest, StretchedPartsRepeatTheirImages) {
    frame->SetPos(500, 400);
    frame->SetSizePix(200, 100);
    // Top edge: 150 pixels of an 8-pixel image; edge texels pulled in.
    const JSPRITE* top = P(12);
    EXPECT_FLOAT_EQ(top->quad.v[2].u, 150.0f / 8.0f);
    EXPECT_FLOAT_EQ(top->quad.v[0].u, 0.005f);
    EXPECT_FLOAT_EQ(top->quad.v[2].v, 0.995f);
    // Left edge repeats downwards.
    EXPECT_FLOAT_EQ(P(21)->quad.v[2].v, 6.0f);
    // The centre repeats both ways and keeps its 0 edges.
    const JSPRITE* c = P(22);
    EXPECT_FLOAT_EQ(c->quad.v[2].u, 12.5f);
    EXPECT_FLOAT_EQ(c->quad.v[2].v, 5.0f);
    EXPECT_EQ(c->quad.v[0].u, 0.0f);
    // Corners keep their image, pulled in at the edges.
    EXPECT_FLOAT_EQ(P(33)->quad.v[2].u, 0.995f);
    EXPECT_FLOAT_EQ(P(33)->QuadWidth(), 30);
}

TEST_F(TileMapTest, TooSmallASizeIsRaisedToTheCorners) {
    frame->SetPos(300, 300);
    frame->SetSizePix(10, 10);
    const Rect box = Box();
    EXPECT_FLOAT_EQ(box.r - box.l, 50);
    EXPECT_FLOAT_EQ(box.b - box.t, 40);
    EXPECT_FLOAT_EQ(P(22)->QuadWidth(), 0);
    EXPECT_FLOAT_EQ(P(22)->QuadHeight(), 0);
    EXPECT_FLOAT_EQ(P(12)->QuadWidth(), 0);
    ExpectTiled();

    // Resize straight to a box smaller than the corners never gives a
    // negative part.
    frame->Resize(0, 0, 5, 5);
    for (int code : {12, 21, 22, 23, 32}) {
        EXPECT_GE(P(code)->QuadWidth(), 0) << code;
        EXPECT_GE(P(code)->QuadHeight(), 0) << code;
    }
}

TEST_F(TileMapTest, ResizePixGrowsFromTheCurrentBox) {
    frame->SetPos(500, 400);
    frame->SetSizePix(200, 100);
    frame->ResizePix(20, -1000);
    const Rect box = Box();
    EXPECT_FLOAT_EQ(box.r - box.l, 220);
    EXPECT_FLOAT_EQ(box.b - box.t, 40);
}

TEST_F(TileMapTest, DrawsPartsInOrderAndSkipsDisabledOnes) {
    frame->SetPos(500, 400);
    frame->SetSizePix(200, 100);
    const Rect before = Box();
    engine.ClearDraws();
    EXPECT_EQ(frame->Render(0), 0);
    const int order[9] = {31, 32, 33, 11, 12, 13, 21, 22, 23};
    ASSERT_EQ(engine.draws().size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(engine.draws()[i].texture, P(order[i])->GetTexture()) << i;

    frame->DisableSprite(13);
    frame->DisableSprite(23);
    frame->DisableSprite(33);
    frame->DisableSprite(34);  // not a part: nothing happens
    frame->DisableSprite(0);
    frame->DisableSprite(-11);
    EXPECT_EQ(P(13)->GetTexture(), 0ul);
    engine.ClearDraws();
    frame->Render(0);
    EXPECT_EQ(engine.draws().size(), 6u);

    // The layout keeps its full width.
    frame->SetSizePix(200, 100);
    const Rect after = Box();
    EXPECT_FLOAT_EQ(after.r - after.l, before.r - before.l);
}

TEST_F(TileMapTest, ColourGoesToEveryPart) {
    frame->SetColor(static_cast<int>(0x80FF0000u));
    EXPECT_EQ(frame->color, static_cast<int>(0x80FF0000u));
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 3; ++col) EXPECT_EQ(P(row * 10 + col)->GetColor(), 0x80FF0000ul);
}

}  // namespace
