// Time of the whole cut of a 640x480 picture (distortion 1) at 3, 8 and 15
// pieces along the shorter side: grid lines, flood-fill copies, emboss,
// feathering, turns, scatter points and fly-in starts. Textures live in the
// renderer's CPU texture table; no display, no files.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "board/puzzle_cut.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "widgets/sprite.h"

namespace {

unsigned long MakePicture(VUZ::JINGFX& gfx, int w, int h) {
    const unsigned long tex = gfx.TextureCreate(w, h);
    uint32_t* p = gfx.TextureLock(tex);
    uint32_t s = 1;
    for (int i = 0; i < w * h; ++i) {
        s = s * 1664525u + 1013904223u;
        p[i] = 0xFF000000u | (s >> 8);
    }
    gfx.TextureUnlock(tex);
    return tex;
}

void BM_CutPicture640x480(benchmark::State& state) {
    VUZ::JINGFX gfx(nullptr, nullptr);
    VUZ::ST_RANDOM random;
    const unsigned long picture = MakePicture(gfx, 640, 480);
    const unsigned long grid = gfx.TextureCreate(640, 480);
    GAME::PUZZLE_CUT::SCENE scene;
    scene.gfx = &gfx;
    scene.random = &random;
    scene.picture = picture;
    scene.gridTexture = grid;
    scene.playLeft = 50;
    scene.playTop = 50;
    scene.playRight = 974;
    scene.playBottom = 718;
    scene.centre = JST::iPOINT(512, 384);

    size_t pieces = 0;
    for (auto _ : state) {
        GAME::PUZZLE_CUT cut;
        cut.Min = static_cast<int>(state.range(0));
        cut.sideRatio = 0.75f;
        cut.distort = 1.0f;
        cut.rt = true;
        cut.Narezator(scene);
        benchmark::DoNotOptimize(cut.pieces.data());
        state.PauseTiming();
        pieces = cut.pieces.size();
        for (GAME::PUZZLE_PIECES* p : cut.pieces) {
            gfx.TextureFree(p->sprite->GetTexture());
            p->sprite->SetTexture(0);
            delete p;
        }
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}

}  // namespace

BENCHMARK(BM_CutPicture640x480)->Arg(3)->Arg(8)->Arg(15)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
