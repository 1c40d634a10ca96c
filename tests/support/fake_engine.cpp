/*
 * Builds a game on the fake window and recording GPU, then drives it step by step. Start destroys
 * any earlier game, hands fresh fakes to the engine and keeps raw pointers to them. Those pointers
 * stay valid only until the next Start or destruction. Tests feed input directly or through
 * WindowEvent and advance with StepUpdate and StepFrame. A dt_ below zero leaves the timer's own
 * step in place.
 */
#include "support/fake_engine.h"

#include <memory>

#include "engine/engine_globals.h"
#include "engine/frame_timer.h"
#include "engine/input_state.h"

namespace testsupport {

FakeEngine::FakeEngine() : FakeEngine(Options()) {}

FakeEngine::FakeEngine(const Options& o) : options_(o) { Start(); }

void FakeEngine::Restart() { Start(); }

void FakeEngine::Start() {
    const Options& o = options_;
    // Destroying first means Restart never leaves two games alive, and the globals then point at
    // the new one.
    VUZ::DestroyGameForTests();
    auto window = std::make_unique<platform::FakeWindow>(o.desktopWidth, o.desktopHeight);
    auto gpu = std::make_unique<platform::RecordingGpu>();
    // The pointers are taken before ownership moves into the engine.
    window_ = window.get();
    gpu_ = gpu.get();
    VUZ::SetPlatform(std::move(window), std::move(gpu));
    game_ = VUZ::GetGame();
    game_->SetGameName("Test game");
    game_->SetClearColor(static_cast<int>(0xFF000000u));
    // The video mode is applied only when Init returns 0.
    if (game_->Init("Test Company", "Test Game") == 0)
        game_->ChangeResolution(o.designWidth, o.designHeight, o.fullScreen);
    gpu_->Clear();
}

FakeEngine::~FakeEngine() { VUZ::DestroyGameForTests(); }

VUZ::JINGFX* FakeEngine::gfx() { return game_->GetGfx(); }
VUZ::ST_INPUT* FakeEngine::input() { return game_->GetInput(); }

unsigned long FakeEngine::MakeTexture(int w, int h, uint32_t argb) {
    VUZ::JINGFX* g = gfx();
    const unsigned long tex = g->TextureCreate(w, h);
    if (!tex) return 0;
    uint32_t* p = g->TextureLock(tex);
    if (p) {
        for (int i = 0; i < w * h; ++i) p[i] = argb;
        g->TextureUnlock(tex);
    }
    return tex;
}

void FakeEngine::MouseMove(int x, int y) { input()->EventMouseMove(x, y); }

void FakeEngine::MouseButton(int button, bool down) {
    if (button == 1) input()->EventMouseLkm(down);
    else if (button == 2) input()->EventMouseRkm(down);
    else if (button == 3) input()->EventMouseMkm(down);
}

void FakeEngine::Key(int vk, bool down, const wchar_t* text) {
    if (down)
        input()->EventKeyDown(vk, text);
    else
        input()->EventKeyUp(vk);
}

void FakeEngine::WindowEvent(const platform::WindowEvent& e) {
    window_->Push(e);
    // The events are pumped until PumpOne returns false, so the pushed event is handled before
    // this returns.
    while (game_->GetApp().PumpOne()) {
    }
}

void FakeEngine::SetDt(float seconds) {
    dt_ = seconds;
    game_->GetTimer()->step = seconds;
}

void FakeEngine::StepUpdate() {
    VUZ::ST_TIMER* t = game_->GetTimer();
    t->Update();
    // Update sets step from its own clock, so the SetDt value is forced again afterwards for the
    // callback to read.
    if (dt_ >= 0.0f) t->step = dt_;
    if (game_->updFunc) game_->updFunc();
    // Input ages after the update callback, so the callback still sees this step's fresh presses.
    input()->Update(0);
}

void FakeEngine::AgeInput() { input()->Update(0); }

void FakeEngine::StepFrame() {
    VUZ::JINGFX* g = gfx();
    if (dt_ >= 0.0f) game_->GetTimer()->step = dt_;
    // When BeginFrame returns 2, the screen-reset callback runs before the scene callback.
    if (g->BeginFrame() == 2 && game_->screenResetFunc) game_->screenResetFunc();
    if (game_->rndFunc) game_->rndFunc();
    g->EndFrame();
    g->BeginPostFrame();
    if (game_->postRndFunc) game_->postRndFunc();
    g->EndPostFrame();
}

void FakeEngine::OpenOverlay() {
    VUZ::JINGFX* g = gfx();
    // This runs an empty scene pass and leaves the overlay pass open until CloseOverlay calls
    // EndPostFrame.
    g->BeginFrame();
    g->EndFrame();
    g->BeginPostFrame();
}

void FakeEngine::CloseOverlay() { gfx()->EndPostFrame(); }

}  // namespace testsupport
