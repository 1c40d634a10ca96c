// One board frame in play: the update (animation, group alignment, mouse play)
// and the drawing of both passes on the recording GPU backend, with 300 pieces
// (a 640x480 picture, 15 pieces on its shorter side) and one group of 12
// pieces being dragged by the mouse. Runs in a temporary folder of its own;
// nothing is written to the user's folders.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "board/puzzle_pieces_system.h"
#include "engine/frame_timer.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "platform/fakes/fake_window.h"
#include "platform/image.h"
#include "platform/fakes/recording_gpu.h"

namespace {

struct Scene {
    platform::RecordingGpu* gpu = nullptr;
    VUZ::ST_GAME* game = nullptr;
    std::unique_ptr<GAME::PUZZLE_PIECES_SYSTEM> board;
    GAME::PUZZLE_PLAYER_PROFILE record;
};

bool MakeFolder(std::string& dir) {
    char tmpl[] = "/tmp/board_frame_XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    dir = tmpl;
    std::filesystem::create_directories(dir + "/xdg");
    setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return chdir(dir.c_str()) == 0;
}

void Step(Scene& s) {
    s.game->GetTimer()->step = 0.011f;
    s.board->Update(0, 0.0f);
    s.game->GetInput()->Update(0);
}

bool Build(Scene& s) {
    auto window = std::make_unique<platform::FakeWindow>(1920, 1080);
    auto gpu = std::make_unique<platform::RecordingGpu>();
    s.gpu = gpu.get();
    VUZ::SetPlatform(std::move(window), std::move(gpu));
    s.game = VUZ::GetGame();
    if (s.game->Init("Bench Company", "Bench Game") != 0) return false;
    s.game->ChangeResolution(1024, 768, false);

    platform::Image img;
    img.width = 640;
    img.height = 480;
    img.pixels.resize(640 * 480);
    uint32_t r = 1;
    for (uint32_t& p : img.pixels) {
        r = r * 1664525u + 1013904223u;
        p = 0xFF000000u | (r >> 8);
    }
    if (!platform::SaveImageFile("picture.png", img)) return false;

    s.board = std::make_unique<GAME::PUZZLE_PIECES_SYSTEM>();
    s.board->Init("picture.png", 15, 0, &s.record, true, 1.0f, 0);
    s.board->DrawGrid(0xFFFFFFFFul, 1, 0);
    s.board->state = 2;
    Step(s);
    Step(s);
    if (s.board->grid.size() != 300) return false;
    // Let the pieces land.
    for (int i = 0; i < 300; ++i) Step(s);

    // One group of 12 pieces (a 4 x 3 block), picked up by the mouse.
    const int g = ++s.board->cstr;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) s.board->grid[static_cast<size_t>(row * 20 + col)]->nstr = g;
    GAME::PUZZLE_PIECES* member = s.board->grid[0];
    for (GAME::PUZZLE_PIECES* p : s.board->grid) p->locked = false;
    VUZ::ST_INPUT* in = s.game->GetInput();
    in->EventMouseMove(member->GetPosX(), member->GetPosY());
    in->EventMouseLkm(true);
    Step(s);
    return s.board->held != 0;
}

void BM_BoardFrame300PiecesDraggingAGroup(benchmark::State& state) {
    std::string dir;
    if (!MakeFolder(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Scene s;
    if (!Build(s)) {
        state.SkipWithError("board set-up failed");
        return;
    }
    VUZ::ST_INPUT* in = s.game->GetInput();
    VUZ::JINGFX* gfx = s.game->GetGfx();
    int dir1 = 1;
    for (auto _ : state) {
        int x = 0, y = 0;
        in->GetMousePos(&x, &y);
        if (x > 900) dir1 = -1;
        if (x < 100) dir1 = 1;
        in->EventMouseMove(x + dir1, y);
        Step(s);
        gfx->BeginFrame();
        s.board->Render(0);
        gfx->EndFrame();
        gfx->BeginPostFrame();
        s.board->PostRender();
        gfx->EndPostFrame();
        state.PauseTiming();
        s.gpu->draws.clear();
        state.ResumeTiming();
    }
    state.counters["pieces"] = static_cast<double>(s.board->grid.size());
    s.board.reset();
    VUZ::DestroyGameForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BoardFrame300PiecesDraggingAGroup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
