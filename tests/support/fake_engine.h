#pragma once
#include <cstdint>
#include <vector>

#include "engine/game.h"
#include "engine/renderer.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"

namespace VUZ {
class ST_INPUT;
}

namespace testsupport {

// A game object on the platform fakes, for headless tests: a scripted window
// (no display) and a recording GPU backend (no drawing; every draw call is
// logged). Made started up: per-user folder under the test's XDG_DATA_HOME,
// "game.xml" written, window and device made, the given video mode applied.
// The globals Game, vuz and INPUTNAME point at it. Destroyed with the helper.
class FakeEngine {
public:
    struct Options {
        int desktopWidth = 1920;
        int desktopHeight = 1080;
        int designWidth = 1024;   // the video mode applied after start-up
        int designHeight = 768;
        bool fullScreen = false;  // full screen: desktop-size back buffer, letterboxed
    };
    FakeEngine();
    explicit FakeEngine(const Options& options);
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // The game object goes and a new one starts up as at the next start of
    // the program (same options, same XDG_DATA_HOME). Whatever the test made
    // with the old one (textures, sprites) must be gone before.
    void Restart();

    VUZ::ST_GAME* game() { return game_; }
    VUZ::JINGFX* gfx();
    VUZ::ST_INPUT* input();
    platform::FakeWindow& window() { return *window_; }
    platform::RecordingGpu& gpu() { return *gpu_; }

    // A w x h texture filled with one ARGB value; also the last texture size.
    unsigned long MakeTexture(int w, int h, uint32_t argb = 0xFFFFFFFF);

    // Input, straight into the input state (design coordinates).
    void MouseMove(int x, int y);
    void MouseButton(int button, bool down);  // 1 left, 2 right, 3 middle
    void Key(int vk, bool down, const wchar_t* text = nullptr);
    // Input through the window and the window procedure (window pixels).
    void WindowEvent(const platform::WindowEvent& e);

    // The frame time the next steps report through GetDt(), in seconds.
    void SetDt(float seconds);
    // One update pass: frame timer (then forced to SetDt's value when set),
    // the update callback, input ageing.
    void StepUpdate();
    // Input ageing only.
    void AgeInput();
    // One drawn frame, whatever the 90-per-second limit: scene pass (scene
    // callback, or fn), overlay pass (overlay callback), present.
    void StepFrame();
    // Opens the overlay pass so a test can draw directly; CloseOverlay ends it.
    void OpenOverlay();
    void CloseOverlay();

    // Draw calls recorded since the last ClearDraws.
    const std::vector<platform::DrawCall>& draws() const { return gpu_->draws; }
    void ClearDraws() { gpu_->draws.clear(); }

private:
    void Start();

    Options options_;
    platform::FakeWindow* window_ = nullptr;
    platform::RecordingGpu* gpu_ = nullptr;
    VUZ::ST_GAME* game_ = nullptr;
    float dt_ = -1.0f;
};

}  // namespace testsupport
