// The board's short-lived effects: how long each lives and how the board's
// list runs several at once.
#include <cmath>
#include <cstdint>
#include <vector>

#include "board/board_effects.h"
#include "board/board_shared.h"
#include "board_fixture.h"
#include "support/bitmap_font.h"
#include "support/draw_log.h"
#include "widgets/font.h"
#include "widgets/particles.h"

namespace boardtest {
namespace {

using GAME::BONUS;
using GAME::PARTICLE_BULLET;
using GAME::PUZZLE_EXPENSE;

class EffectsTest : public BoardTest {
protected:
    // Updates until the effect reports -1; the seconds it lived, or -1 when
    // it still runs after `limit` seconds.
    template <class T>
    float Lifetime(T& e, float dt, float limit = 10.0f) {
        fake.SetDt(dt);
        float t = 0.0f;
        while (t < limit) {
            if (e.Update() == -1) return t;
            t += dt;
        }
        return -1.0f;
    }
};

// An effect that answers a script of update results, then 0, and counts its
// own deletion.
struct ScriptedEffect final : JST::STE {
    ScriptedEffect(std::vector<int64_t> results, int& deleted) : results(std::move(results)), deleted(deleted) {}
    ~ScriptedEffect() { ++deleted; }
    int64_t Update() override {
        if (next >= results.size()) return 0;
        return results[next++];
    }
    std::vector<int64_t> results;
    size_t next = 0;
    int& deleted;
};

TEST_F(EffectsTest, OnlyMinusOneEndsAnEffect) {
    // Every other answer, negative ones and the lowest 64-bit value among
    // them, keeps the effect in the list.
    int deleted = 0;
    board->eAdd(new ScriptedEffect({0, 1, -2, INT64_MIN, 0xFFFFFFFFLL, -1}, deleted));
    board->eAdd(new ScriptedEffect({-1}, deleted));
    board->UpdateEffects();
    EXPECT_EQ(deleted, 1) << "the second ended at once";
    for (int pass = 0; pass < 4; ++pass) board->UpdateEffects();
    EXPECT_EQ(deleted, 1) << "0, 1, -2, the lowest value and 2^32 - 1 keep it running";
    board->UpdateEffects();
    EXPECT_EQ(deleted, 2) << "-1 ends it";
}

TEST_F(EffectsTest, TheFloatingTextGrowsForOneSecondThenEnds) {
    VUZ::JFONT font(testsupport::WriteBitmapFont("expense.fnt", "expense.png", 20).c_str());
    font.spacing = 0;
    PUZZLE_EXPENSE e(&font, 1.0f, "+14", 300, 200);
    EXPECT_FLOAT_EQ(e.pos.x, 300.0f);
    EXPECT_EQ(e.text, "+14");
    fake.SetDt(0.25f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(e.Update(), 0);
    EXPECT_NEAR(e.phase, 3.14159265f / 2.0f, 1e-5f) << "a quarter wave: 1 to 3 times the size";
    EXPECT_NEAR(e.colour.a, 0.5f, 1e-5f);

    // At the top of its wave the text is three times its size, centred on its
    // point: 3 glyphs of 10 pixels, 45 pixels left of it.
    fake.ClearDraws();
    e.Render();
    EXPECT_EQ(testsupport::GlyphsDrawn<std::string>(fake.draws(), font.page->GetTexture()), "+14");
    const std::vector<platform::DrawCall> quads = testsupport::Quads(fake.draws());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].vertices[2].x - quads[0].vertices[0].x, 30.0f, 0.01f);
    EXPECT_NEAR(quads[0].vertices[0].x, 255.0f, 1.0f);
    EXPECT_NEAR(quads[2].vertices[0].x, 315.0f, 1.0f);
    EXPECT_FLOAT_EQ(font.GetSize(), 1.0f) << "the shared font gets its size back";
    EXPECT_EQ(e.Update(), -1);

    // Without a font there is nothing to draw.
    PUZZLE_EXPENSE bare(nullptr, 1.0f, "+14", 300, 200);
    fake.ClearDraws();
    bare.Render();
    EXPECT_TRUE(fake.draws().empty());
}

TEST_F(EffectsTest, TheSparkleFliesToTheScorePanelInHalfASecond) {
    PARTICLE_BULLET from_below(nullptr, nullptr, JST::iPOINT(300, 401), JST::iPOINT(512, 1));
    const float t = Lifetime(from_below, 0.01f);
    EXPECT_GE(t, 0.49f);
    EXPECT_LE(t, 0.52f);
    EXPECT_LT(from_below.pos.y, 1.0f);
    EXPECT_NEAR(from_below.pos.x, 512.0f, 5.0f) << "at most one step past the target";

    PARTICLE_BULLET from_above(nullptr, nullptr, JST::iPOINT(300, 0), JST::iPOINT(512, 1));
    EXPECT_EQ(from_above.Update(), -1) << "above the target line: over at once";
    EXPECT_FLOAT_EQ(from_above.pos.y, 0.0f);
}

TEST_F(EffectsTest, TheBonusRisesAndFadesForTwoSeconds) {
    BONUS b(2.0f, nullptr, 100, 500);
    fake.SetDt(0.5f);
    EXPECT_EQ(b.Update(), 0);
    EXPECT_FLOAT_EQ(b.colour.a, 0.75f);
    EXPECT_FLOAT_EQ(b.pos.y, 440.0f);
    EXPECT_EQ(b.Update(), 0);
    EXPECT_EQ(b.Update(), 0);
    EXPECT_EQ(b.Update(), 0);
    EXPECT_EQ(b.Update(), 0) << "life exactly 0 still shows";
    b.life = -0.01f;
    EXPECT_EQ(b.Update(), -1);
}

TEST_F(EffectsTest, EachConnectionAddsATextAndASparkleThatEndOnTheirOwn) {
    MakeGrid(2, 2);
    const int burst = partGlue->sys.count, trail = ePartBullet->sys.count;
    board->eCreateGlue(400, 300, "+20");
    ASSERT_EQ(board->effects.size(), 2u);
    EXPECT_EQ(partGlue->sys.count - burst, 300) << "the burst of the connection";
    for (int i = 0; i < 30; ++i) Frame(0.01f);
    EXPECT_GT(ePartBullet->sys.count, trail) << "the sparkle trails particles";
    board->eCreateGlue(500, 300, "+33");
    EXPECT_EQ(board->effects.size(), 4u) << "the earlier text still rises";
    // Each sparkle lives about half a second, each text one second.
    for (int i = 0; i < 31; ++i) Frame(0.01f);
    EXPECT_EQ(board->effects.size(), 3u) << "0.61 s: the first sparkle is gone";
    for (int i = 0; i < 25; ++i) Frame(0.01f);
    EXPECT_EQ(board->effects.size(), 2u) << "0.86 s: both sparkles are gone";
    for (int i = 0; i < 20; ++i) Frame(0.01f);
    EXPECT_EQ(board->effects.size(), 1u) << "1.06 s: the first text is gone";
    for (int i = 0; i < 30; ++i) Frame(0.01f);
    EXPECT_TRUE(board->effects.empty());
}

TEST_F(EffectsTest, TheFactoriesAimAtTheScorePanelAndUseTheBoardsSprites) {
    PARTICLE_BULLET* s = board->eCreateBulletPartic(100, 600);
    EXPECT_EQ(s->to.x, 512);
    EXPECT_EQ(s->to.y, 1);
    EXPECT_EQ(s->sprite, board->sparkSprite);
    EXPECT_EQ(s->boxRight, 1024 + 1000);
    delete s;
    BONUS* b = board->eCreateBonus(10, 20);
    EXPECT_FLOAT_EQ(b->fullLife, 2.0f);
    EXPECT_EQ(b->sprite, board->bonusSprite);
    delete b;
    PUZZLE_EXPENSE* e = board->eCreateExpense("+5", 1, 2);
    EXPECT_FLOAT_EQ(e->life, 1.0f);
    delete e;
}

}  // namespace
}  // namespace boardtest
