/*
 * Tests the particle widget PARTIC against a fake 1024x768 engine. The areas covered are presets,
 * continuous emission versus ShootAt bursts, colour over a particle's lifetime, motion, batched
 * drawing, the circle-zone emitter, destruction and zero rate or life. Before each test a 16x24
 * PNG is written for the texture. Make constructs a system and applies a preset. Step feeds the
 * frame time only through the engine, so Update's own arguments stay zero. CountList walks the
 * live linked list so its length can be checked against sys.count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/color_rgba.h"
#include "engine/renderer.h"
#include "sprite_test_files.h"
#include "support/fake_engine.h"
#include "widgets/particles.h"

namespace {

using VUZ::JINPARTICLE;
using VUZ::PARTIC;

class ParticTest : public ::testing::Test {
protected:
    testsupport::FakeEngine engine;  // 1024x768: the centre is (512, 384)

    // The picture is 16 wide and 24 high; the construction test shows baseSize takes the height,
    // 24, while the texture width reads 16.
    void SetUp() override { spritetest::WritePng("spark.png", 16, 24); }

    std::unique_ptr<PARTIC> Make(int maximum, VUZ::JPENUM preset) {
        auto p = std::make_unique<PARTIC>("spark.png", VUZ::JENUM::IMG_PNG, maximum);
        p->SetType(preset);
        return p;
    }

    // The time step reaches the system only through engine.SetDt, so it must be set before Update
    // runs.
    void Step(PARTIC& p, float dt) {
        engine.SetDt(dt);
        p.Update(0, 0.0f);
    }

    // Follows next pointers from sys.list until null; an empty system gives 0.
    static int CountList(const PARTIC& p) {
        int n = 0;
        for (const JINPARTICLE* q = p.sys.list; q; q = q->next) ++n;
        return n;
    }
};

// With no SetType call the values match row 3 of the preset table below (size 0.3, rate 1).
TEST_F(ParticTest, ConstructionLoadsTextureAndAppliesPresetThree) {
    PARTIC p("spark.png", VUZ::JENUM::IMG_PNG, 40);
    EXPECT_EQ(p.sys.baseSize, 24);
    EXPECT_EQ(engine.gfx()->GetTextureW(p.sys.texture), 16);
    EXPECT_EQ(p.sys.maxCount, 40);
    EXPECT_EQ(p.sys.count, 0);
    EXPECT_EQ(p.sys.list, nullptr);
    EXPECT_FLOAT_EQ(p.sys.sizeFactor, 0.3f);
    EXPECT_FLOAT_EQ(p.sys.rate, 1.0f);
}

// The state is dirtied before SetType (shots, burst, emission, position), and each check shows
// what SetType resets: list, count, burst and emitting, plus the emitter recentred at (512, 384).
// Type 9 has no row of its own and gets row 0's values.
TEST_F(ParticTest, PresetsSetTemplateAndBlock) {
    struct Preset {
        int type;
        float size, spread, life, vx, vy, ax, ay;
        uint32_t start, mid, end;
        float wobble, freq, rate;
    };
    const std::vector<Preset> presets = {
        {0, 0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 0x00FF2400, 0xFFFF2400, 0x0003C03C, 1, 10, 15},
        {1, 0.5f, 1.5707964f, 4.0f, 0, 5, 0, -8, 0xFFFF2400, 0xFFFF2400, 0xFFFF2400, 1, 10, 100},
        {2, 0.12f, 6.2831855f, 1.8f, 15, 0, 0, 0, 0x00FF2400, 0xFFCFB53B, 0x00CCFF00, 2, 20, 7},
        {3, 0.3f, 0.0f, 5.0f, 0, 5, 0, 15, 0xFF003399, 0x006077A6, 0xFFFFFFFF, 0, 10, 1},
        {9, 0.15f, 2.5132742f, 3.5f, 3, 8, 6, 10, 0x00FF2400, 0xFFFF2400, 0x0003C03C, 1, 10, 15},
    };
    for (const Preset& e : presets) {
        SCOPED_TRACE(e.type);
        PARTIC p("spark.png", VUZ::JENUM::IMG_PNG, 10);
        p.ShootAt(3, 1, 1);
        p.burst = 5;
        p.Feuer();
        p.SetEmission(7.0f);  // preset 2 keeps the rate it finds
        p.SetPos(1, 1);
        p.SetType(static_cast<VUZ::JPENUM>(e.type));
        EXPECT_EQ(p.sys.list, nullptr);
        EXPECT_EQ(p.sys.count, 0);
        EXPECT_EQ(p.burst, 0);
        EXPECT_FALSE(p.emitting);
        EXPECT_EQ(p.sys.blendMode, 5);
        EXPECT_FLOAT_EQ(p.sys.emitterX, 512);
        EXPECT_FLOAT_EQ(p.sys.emitterY, 384);
        EXPECT_FLOAT_EQ(p.particle.x, 512);
        EXPECT_FLOAT_EQ(p.particle.y, 384);
        EXPECT_TRUE(p.particle.alive);
        EXPECT_FLOAT_EQ(p.sys.sizeFactor, e.size);
        EXPECT_FLOAT_EQ(p.sys.spread, e.spread);
        EXPECT_FLOAT_EQ(p.particle.life, e.life);
        EXPECT_FLOAT_EQ(p.particle.vx, e.vx);
        EXPECT_FLOAT_EQ(p.particle.vy, e.vy);
        EXPECT_FLOAT_EQ(p.particle.vz, 0);
        EXPECT_FLOAT_EQ(p.particle.drag, 0);
        EXPECT_FLOAT_EQ(p.particle.maxSpeed, 100);
        EXPECT_FLOAT_EQ(p.particle.ax, e.ax);
        EXPECT_FLOAT_EQ(p.particle.ay, e.ay);
        EXPECT_EQ(static_cast<uint32_t>(p.sys.startColor), e.start);
        EXPECT_EQ(static_cast<uint32_t>(p.sys.midColor), e.mid);
        EXPECT_EQ(static_cast<uint32_t>(p.sys.endColor), e.end);
        EXPECT_EQ(static_cast<uint32_t>(p.particle.color), e.start);
        for (float w : p.particle.wobble) EXPECT_FLOAT_EQ(w, e.wobble);
        EXPECT_FLOAT_EQ(p.particle.wobbleFreq, e.freq);
        EXPECT_FLOAT_EQ(p.sys.rate, e.rate);
        // The period is the reciprocal of the rate, e.g. rate 15 gives about 0.0667 s between
        // births.
        EXPECT_FLOAT_EQ(p.sys.period, 1.0f / e.rate);
        EXPECT_FLOAT_EQ(p.particle.age, 0);
        EXPECT_FLOAT_EQ(p.particle.z, 0);
    }
}

// A maximum of 0 blocks every continuous birth over 10 s of updates, yet ShootAt(5) still adds
// five.
TEST_F(ParticTest, MaximumLimitsContinuousEmissionOnly) {
    auto p = Make(0, VUZ::JP_TRAIL);
    p->Feuer();
    for (int i = 0; i < 100; ++i) Step(*p, 0.1f);
    EXPECT_EQ(p->sys.count, 0);
    p->ShootAt(5, 10, 20);
    EXPECT_EQ(p->sys.count, 5);
    EXPECT_EQ(CountList(*p), 5);

    auto q = Make(3, VUZ::JP_TRAIL);
    // A life of 100 s keeps every particle alive, so the count shows only the cap.
    q->particle.life = 100.0f;
    q->Feuer();
    for (int i = 0; i < 50; ++i) Step(*q, 0.1f);
    EXPECT_EQ(q->sys.count, 3);  // stops at the maximum
    q->ShootAt(10, 0, 0);
    EXPECT_EQ(q->sys.count, 13);  // ShootAt ignores it
}

// Rate 15 at 90 updates per second is 90 / 15 = 6 updates per birth; the test accepts gaps of 6 or
// 7. 400 updates give about 60 births, well above the 40 required.
TEST_F(ParticTest, RateFifteenAtNinetyUpdatesBornEverySixOrSeven) {
    auto p = Make(1000, VUZ::JP_TRAIL);
    p->particle.life = 100.0f;
    p->Feuer();
    std::vector<int> births;
    int last = 0;
    for (int i = 1; i <= 400; ++i) {
        Step(*p, 1.0f / 90.0f);
        if (p->sys.count != last) {
            EXPECT_EQ(p->sys.count, last + 1);  // at most one per update
            births.push_back(i);
            last = p->sys.count;
        }
    }
    ASSERT_GT(births.size(), 40u);
    for (size_t i = 1; i < births.size(); ++i) {
        const int gap = births[i] - births[i - 1];
        EXPECT_TRUE(gap == 6 || gap == 7) << gap;
    }
    // Continuous births start at the emitter point.
    p->SetPos(40, 50);
    for (int i = 0; i < 8; ++i) Step(*p, 1.0f / 90.0f);
    // Eight updates at one birth per 6 or 7 guarantee a birth after the move, and the list head is
    // expected to be such a particle; the 2-pixel tolerance allows for its first motion.
    EXPECT_NEAR(p->sys.list->x, 40.0f, 2.0f);
}

TEST_F(ParticTest, ColourRunsStartMiddleEndAndRemovalFollowsTheAgeCheck) {
    auto p = Make(0, VUZ::JP_DEFAULT);
    p->ShootAt(1, 100, 100);
    JINPARTICLE* q = p->sys.list;
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(q->color), 0xFF003399u);  // start colour at birth
    // A life of 2 s puts the middle colour at 1 s and the end colour at 2 s, each 0.5 s step being
    // a quarter of the life.
    q->life = 2.0f;

    const uint32_t mid = 0x006077A6u;
    const uint32_t end = 0xFFFFFFFFu;
    Step(*p, 0.5f);
    Step(*p, 0.5f);
    EXPECT_EQ(static_cast<uint32_t>(q->color), mid);  // at 1 s
    // At 1.5 s half way from the middle to the end colour.
    Step(*p, 0.5f);
    const VUZ::JINCOLORRGBA half =
        VUZ::JINCOLORRGBA(static_cast<unsigned long>(mid)) * 0.5f + VUZ::JINCOLORRGBA(static_cast<unsigned long>(end)) * 0.5f;
    const uint32_t want = static_cast<uint32_t>(static_cast<unsigned long>(half));
    // Each byte is compared with a tolerance of 1 so rounding in the colour arithmetic does not
    // fail the check.
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(static_cast<int>((static_cast<uint32_t>(q->color) >> shift) & 0xFF),
                    static_cast<int>((want >> shift) & 0xFF), 1);
    Step(*p, 0.5f);
    EXPECT_EQ(static_cast<uint32_t>(q->color), end);  // at 2 s
    EXPECT_TRUE(q->alive);

    // Removal lags the age check by two updates: the first update that sees age past life clears
    // alive but still moves the particle, and the next one unlinks it.
    Step(*p, 0.5f);  // age 2.5: passes its life in this update
    EXPECT_TRUE(q->alive);
    const float yBefore = q->y;
    Step(*p, 0.5f);  // seen past its life: no longer alive, but still moved
    EXPECT_FALSE(q->alive);
    EXPECT_NE(q->y, yBefore);
    EXPECT_EQ(p->sys.count, 1);

    // A dead particle is not drawn.
    engine.ClearDraws();
    p->Render(0);
    for (const auto& d : engine.draws()) EXPECT_TRUE(d.points.empty());

    Step(*p, 0.5f);  // removed
    EXPECT_EQ(p->sys.count, 0);
    EXPECT_EQ(p->sys.list, nullptr);
}

// The default preset has spread 0, so the template velocity is copied exactly. Lives fall between
// half and all of the template's 5 s.
TEST_F(ParticTest, SpreadTurnsTheTemplateVelocity) {
    auto p = Make(0, VUZ::JP_DEFAULT);
    p->particle.vx = 3.0f;
    p->particle.vy = 4.0f;
    p->ShootAt(50, 0, 0);
    for (JINPARTICLE* q = p->sys.list; q; q = q->next) {
        EXPECT_EQ(q->vx, 3.0f);
        EXPECT_EQ(q->vy, 4.0f);
        EXPECT_GE(q->life, 2.5f);
        EXPECT_LE(q->life, 5.0f);
    }

    // Spread 2π turns the velocity while keeping its length at 15. With 400 particles each
    // quadrant expects about 100, and the check requires more than 40. Wobble and life stay
    // between half and all of the template values 2 and 1.8.
    auto r = Make(0, VUZ::JP_BURST);  // spread 2 pi, speed 15
    r->ShootAt(400, 0, 0);
    int quadrant[4] = {0, 0, 0, 0};
    for (JINPARTICLE* q = r->sys.list; q; q = q->next) {
        EXPECT_NEAR(std::hypot(q->vx, q->vy), 15.0f, 1e-3f);
        quadrant[(q->vx >= 0 ? 0 : 1) + (q->vy >= 0 ? 0 : 2)]++;
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(q->wobble[i], 0.0f);
            EXPECT_LE(q->wobble[i], 2.0f);
        }
        EXPECT_GE(q->life, 0.9f);
        EXPECT_LE(q->life, 1.8f);
    }
    for (int n : quadrant) EXPECT_GT(n, 40);
}

TEST_F(ParticTest, DragAccelerationAndMaximumSpeed) {
    auto p = Make(0, VUZ::JP_DEFAULT);
    p->particle.ax = p->particle.ay = 0.0f;
    p->particle.vx = 1.0f;
    p->particle.vy = 0.0f;
    p->particle.drag = 100.0f;
    p->particle.life = 10.0f;
    p->ShootAt(1, 0, 0);
    Step(*p, 0.1f);
    JINPARTICLE* q = p->sys.list;
    // Drag 100 over dt 0.1 removes 10 from vx with no stop at zero, giving -9. Then x = -9 × 0.1 =
    // -0.9, which shows velocity is updated before position.
    EXPECT_FLOAT_EQ(q->vx, 1.0f - 10.0f);  // drag turns the component negative
    EXPECT_FLOAT_EQ(q->x, -0.9f);

    auto r = Make(0, VUZ::JP_DEFAULT);
    r->particle.vx = 500.0f;
    r->particle.vy = -500.0f;
    r->particle.ay = 0.0f;
    r->particle.ax = 10.0f;
    r->particle.maxSpeed = 100.0f;
    r->ShootAt(1, 0, 0);
    Step(*r, 0.5f);
    q = r->sys.list;
    // 500 + 10 × 0.5 = 505 is clamped to 100, while vy stays at -500. Then x = 100 × 0.5 = 50.
    EXPECT_FLOAT_EQ(q->vx, 100.0f);   // only the upper bound applies
    EXPECT_FLOAT_EQ(q->vy, -500.0f);
    EXPECT_FLOAT_EQ(q->x, 50.0f);
}

TEST_F(ParticTest, StoppenLetsLivingParticlesFinish) {
    auto p = Make(100, VUZ::JP_TRAIL);
    p->burst = 4;
    // A burst of 4 makes Feuer spawn four particles at once at the emitter centre.
    p->Feuer();
    EXPECT_EQ(p->sys.count, 4);
    EXPECT_TRUE(p->emitting);
    for (JINPARTICLE* q = p->sys.list; q; q = q->next) {
        EXPECT_FLOAT_EQ(q->x, 512);
        EXPECT_FLOAT_EQ(q->y, 384);
    }
    p->Stoppen();
    for (int i = 0; i < 10; ++i) Step(*p, 0.1f);
    // After Stoppen there are no new births. Trail lives of at most 4 s keep all four alive at 1 s
    // and gone by 7 s.
    EXPECT_EQ(p->sys.count, 4);
    for (int i = 0; i < 60; ++i) Step(*p, 0.1f);
    EXPECT_EQ(p->sys.count, 0);
}

TEST_F(ParticTest, DrawsAliveParticlesInBatchesOfFiveHundred) {
    auto p = Make(0, VUZ::JP_DEFAULT);
    p->ShootAt(1234, 5, 6);
    engine.ClearDraws();
    EXPECT_EQ(p->Render(0), 0);
    std::vector<size_t> batches;
    for (const auto& d : engine.draws())
        if (d.kind == platform::DrawCall::Kind::Points) {
            batches.push_back(d.points.size());
            EXPECT_EQ(d.texture, p->sys.texture);
            EXPECT_EQ(d.blend.preset, 5);
        }
    // 1234 points split into chunks of at most 500, each chunk drawn with the system's texture and
    // blend preset 5.
    EXPECT_EQ(batches, (std::vector<size_t>{500, 500, 234}));

    // An empty system draws nothing.
    auto e = Make(0, VUZ::JP_DEFAULT);
    engine.ClearDraws();
    e->Render(0);
    EXPECT_TRUE(engine.draws().empty());
}

TEST_F(ParticTest, CircleEmitterBornOnTheDisc) {
    VUZ::PARTIC_CIRCLE c("spark.png", VUZ::JENUM::IMG_PNG, 1000);
    c.SetType(VUZ::JP_DEFAULT);
    // Shot particles land within radius 25 of the shot point, while continuous births use the zone
    // centre (300, 200).
    c.SetZone(300, 200, 25);
    c.ShootAt(200, 50, 60);
    for (JINPARTICLE* q = c.sys.list; q; q = q->next)
        EXPECT_LE(std::hypot(q->x - 50, q->y - 60), 25.001f);
    c.Shoot(10);  // does nothing
    EXPECT_EQ(c.sys.count, 200);

    c.SetEmission(1000.0f);
    c.particle.life = 100.0f;
    c.Feuer();
    for (int i = 0; i < 20; ++i) Step(c, 0.01f);
    int inZone = 0;
    for (JINPARTICLE* q = c.sys.list; q; q = q->next)
        if (std::hypot(q->x - 300, q->y - 200) <= 28.0f) ++inZone;
    // 200 shot plus 20 born: even with a period of 0.001 s, only one particle is born per 0.01 s
    // update.
    EXPECT_EQ(c.sys.count, 220);
    // The radius of 28 leaves room for the motion after birth.
    EXPECT_GE(inZone, 20);
}

TEST_F(ParticTest, DestructorTracesAndFreesTheTexture) {
    // Raw new and delete are used so the destructor's output can be captured. A width of -1
    // afterwards shows the texture was released.
    auto* p = new PARTIC("spark.png", VUZ::JENUM::IMG_PNG, 5);
    p->ShootAt(3, 0, 0);
    const unsigned long tex = p->sys.texture;
    testing::internal::CaptureStdout();
    delete p;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "~PARTIC\n~PARTIC OK!\n");
    EXPECT_EQ(engine.gfx()->GetTextureW(tex), -1);
}

TEST_F(ParticTest, ZeroRateAndZeroLifeStaySafe) {
    auto p = Make(10, VUZ::JP_DEFAULT);
    // Rate 0 gives no births over ten updates.
    p->SetEmission(0.0f);
    p->Feuer();
    for (int i = 0; i < 10; ++i) Step(*p, 0.1f);
    EXPECT_EQ(p->sys.count, 0);

    p->particle.life = 0.0f;
    p->ShootAt(1, 0, 0);
    Step(*p, 0.1f);
    // With a life of 0, the first update already sets the end colour, and the two following
    // updates remove the particle.
    EXPECT_EQ(static_cast<uint32_t>(p->sys.list->color), 0xFFFFFFFFu);  // the end colour
    Step(*p, 0.1f);
    Step(*p, 0.1f);
    EXPECT_EQ(p->sys.count, 0);
}

}  // namespace
