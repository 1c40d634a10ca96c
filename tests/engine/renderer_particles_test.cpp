// Renderer on the recording GPU backend: particle batches.
#include <cmath>
#include <vector>

#include "renderer_fixture.h"

namespace renderertest {
namespace {

using platform::DrawCall;

struct ParticleList {
    std::vector<VUZ::JINPARTICLE> items;
    VUZ::JINPARTICSYS sys;
    // Links alive + dead particles in vector order, with x and the colour's low bits holding the
    // index.
    ParticleList(int alive, int dead) {
        items.resize(alive + dead);
        for (size_t i = 0; i < items.size(); ++i) {
            VUZ::JINPARTICLE& p = items[i];
            p = VUZ::JINPARTICLE{};
            // With dead > 0, the indexes below 2 * dead alternate alive and dead, and every index
            // from there on is alive. The counts therefore only come out right when alive >= dead;
            // with dead = 0, every particle is alive.
            p.alive = static_cast<int>(i) % (dead > 0 ? 2 : 1) == 0 || static_cast<int>(i) >= 2 * dead;
            p.x = static_cast<float>(i);
            p.y = 2.0f;
            p.z = 0.0f;
            p.color = static_cast<int>(0xFF000000u | static_cast<unsigned>(i));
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
    // 1234 alive give batches of 500, 500 and 234. 500 alive among 800 still give one batch, so
    // dead particles take no room in a batch. No particles give no draw, yet the call still
    // returns 0.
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
            // Each batch is drawn as point sprites with the system's texture 7 and preset 5.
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
    // The expected size below is baseSize 32 times sizeFactor 0.5, that is 16 units, which works
    // out to about 13.24 pixels.
    const auto& pts = gpu.draws[0].points;
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_FLOAT_EQ(pts[0].x, 0.0f);
    EXPECT_FLOAT_EQ(pts[1].x, 2.0f);
    EXPECT_FLOAT_EQ(pts[2].x, 4.0f);
    EXPECT_EQ(pts[2].color, 0xFF000004u);
    // 16 units seen by the pixel camera of a 768-line back buffer.
    EXPECT_NEAR(gpu.draws[0].pointSize, 16.0f * 2.0f * std::tan(M_PI / 8) * 768.0 / 769.0, 1e-3);
}

}  // namespace
}  // namespace renderertest
