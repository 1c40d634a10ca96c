// Time of one frame of 2,000 textured quads through the OpenGL backend (needs
// a display; run under Xvfb). Works in a temporary folder of its own.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game.h"
#include "platform/gpu_backend.h"
#include "platform/window.h"

namespace {

// Makes a fresh temporary folder, enters it and points XDG_DATA_HOME at its "xdg" subfolder; on
// destruction it returns to the saved folder and removes the temporary one. If mkdtemp fails,
// path_ stays empty, nothing is changed and ok() is false.
class TempHome {
public:
    TempHome() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "render_quads_XXXXXX").string();
        if (mkdtemp(tmpl.data())) {
            path_ = tmpl;
            std::filesystem::create_directories(path_ / "xdg");
            // The folder to return to is kept before the move, so the destructor can leave the
            // temporary folder before deleting it.
            old_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
            setenv("XDG_DATA_HOME", (path_ / "xdg").c_str(), 1);
        }
    }
    ~TempHome() {
        if (path_.empty()) return;
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    bool ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_, old_;
};

void BM_Frame2000TexturedQuads(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    TempHome home;
    if (!home.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // Built from the same two names later passed to Init, under the XDG folder set up by TempHome.
    const std::filesystem::path folder = std::filesystem::path("xdg") / "Bench" / "Quads";
    std::filesystem::create_directories(folder);
    {
        FILE* f = std::fopen((folder / "game.xml").c_str(), "wb");
        if (f) {
            std::fputs("<Config><Main resX=\"1024\" resY=\"768\" FullScreen=\"false\" /></Config>", f);
            std::fclose(f);
        }
    }
    // A display that cannot be reached would end the process in start-up,
    // before the temporary folder is removed: skip instead.
    std::unique_ptr<platform::Window> window = platform::MakeSdlWindow();
    if (window->ListModes().empty()) {
        state.SkipWithError("display cannot be opened");
        return;
    }
    VUZ::SetPlatform(std::move(window), platform::MakeOpenGlBackend());
    VUZ::ST_GAME* game = VUZ::GetGame();
    game->SetGameName("render_quads");
    game->SetClearColor(static_cast<int>(0xFF000000u));
    // Init failed: the game is torn down here, and the temporary folder still goes when home
    // leaves scope.
    if (game->Init("Bench", "Quads") != 0) {
        state.SkipWithError("no window");
        VUZ::DestroyGameForTests();
        return;
    }
    VUZ::JINGFX* gfx = game->GetGfx();
    // Eight 64x64 textures, each pixel 0x80 alpha, t*30 shifted into bits 16 and up, and the pixel
    // index in the low bits; for t = 2, i = 5 the value is 0x803C0005.
    unsigned long tex[8];
    for (int t = 0; t < 8; ++t) {
        tex[t] = gfx->TextureCreate(64, 64);
        uint32_t* p = gfx->TextureLock(tex[t]);
        for (int i = 0; i < 64 * 64; ++i)
            p[i] = 0x80000000u | (static_cast<uint32_t>(t * 30) << 16) | static_cast<uint32_t>(i);
        gfx->TextureUnlock(tex[t]);
    }
    VUZ::VUZ4 q;
    q.v[0] = {0, 0, 0, 0};
    q.v[1] = {0, 64, 0, 1};
    q.v[2] = {64, 64, 1, 1};
    q.v[3] = {64, 0, 1, 0};
    q.layer = 50;
    q.col = 0xFFFFFFFF;
    // Two of every three quads use alpha blending and one additive; with i % 8 for textures, a
    // texture and mode pair repeats only every 24 quads.
    const VUZ::JENUM::BLEND_MODE modes[3] = {VUZ::JENUM::BLEND_ALPHA, VUZ::JENUM::BLEND_ALPHA,
                                             VUZ::JENUM::BLEND_ADD};
    for (auto _ : state) {
        gfx->BeginFrame();
        // Positions spread over 1000 by 740; for i = 30: x = 1110 % 1000 = 110, y = 1590 % 740 =
        // 110.
        for (int i = 0; i < 1000; ++i) {
            q.tex = tex[i % 8];
            q.blend = modes[i % 3];
            gfx->RenderVUZ4(&q, static_cast<float>((i * 37) % 1000), static_cast<float>((i * 53) % 740),
                            1.0f, 0.0f, 0.01f * static_cast<float>(i % 7), 32, 32);
        }
        gfx->EndFrame();
        gfx->BeginPostFrame();
        // A second 1000 quads in the post pass, shifted in texture and mode, so each iteration
        // draws 2000, matching the items counted below.
        for (int i = 0; i < 1000; ++i) {
            q.tex = tex[(i + 3) % 8];
            q.blend = modes[(i + 1) % 3];
            gfx->RenderVUZ4(&q, static_cast<float>((i * 41) % 1000), static_cast<float>((i * 29) % 740),
                            0.5f, 0.0f, 0.0f, 32, 32);
        }
        gfx->EndPostFrame();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    // Runs before home's destructor, which removes the folder when the function returns.
    VUZ::DestroyGameForTests();
}

BENCHMARK(BM_Frame2000TexturedQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
