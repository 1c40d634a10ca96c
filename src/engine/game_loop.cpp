#include <atomic>
#include <cstdio>
#include <string>

#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/frame_timer.h"
#include "engine/game.h"
#include "engine/game_internal.h"
#include "engine/input_state.h"
#include "engine/safe_names.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/process.h"

// The game object's loop: frames, their pacing, the loading screen and focus.
namespace VUZ {

using game_internal::gLoadersRunning;
using game_internal::Trace;

int ST_GAME::Run() {
    Trace("RUN!");
    running = 1;
    while (running) {
        if (!paused) {
            if (loadingState.load(std::memory_order_acquire) > 0) {
                Loading(1);
            } else {
                Update();
                Render();
                // A pass that drew nothing because the next frame is not due
                // yet (the display beats faster than the game draws) waits for
                // that moment instead of spinning; what came meanwhile is read
                // below, before that frame.
                if (running && frameNotDue) WaitForNextFrame();
            }
        } else {
            // Paused: only the message pump runs; do not spin a core on it.
            platform::SleepMs(10);
        }
        while (window.PumpOne()) {
        }
    }
    const std::string dir = platform::CurrentDirectory();
    std::snprintf(workDir, sizeof workDir, "%s", dir.c_str());
    if (loadingState.load(std::memory_order_acquire) > 0 || gLoadersRunning > 0) {
        // The loader thread still runs: end here without static destructors.
        StartExitActions();
        platform::QuickExit(0);
    }
    return 0;
}

void ST_GAME::StartExitActions() {
    const std::string dir = platform::CurrentDirectory();
    if (!exitUrl.empty() && IsSafeExitTarget(exitUrl, dir)) ifile.fOpenURL((dir + "/" + exitUrl).c_str());
    if (!exitExe.empty() && IsSafeExitTarget(exitExe, dir))
        platform::SpawnDetached(dir + "/" + exitExe, {});
    exitUrl.clear();
    exitExe.clear();
}

int ST_GAME::Update() {
    timer->Update();
    if (updFunc) updFunc();
    input->Update(0);
    return 0;
}

// The frame accumulator after a timer step (seconds) at the given frame rate.
// One function for Render and the wait for the next frame, so that both come
// to the same sum.
static float AccumulatedAfter(float acc, float step, int rate) {
    return acc + step * static_cast<float>(rate);
}

void ST_GAME::WaitForNextFrame() {
    if (frameRate <= 0) return;
    // The first whole millisecond of the frame timer (whose step is whole
    // milliseconds) at which Render draws: at most 1/frameRate s away.
    uint32_t ms = 1;
    while (ms < 1000 &&
           AccumulatedAfter(frameAcc, static_cast<float>(static_cast<double>(ms) / 1000.0),
                            frameRate) < 1.0f)
        ++ms;
    platform::SleepUntilMs(timer->curTime + ms);
}

int ST_GAME::Render() {
    const float step = timer->step;
    frameAcc = AccumulatedAfter(frameAcc, step, frameRate);
    frameTimeSum = frameTimeSum + step;
    const bool previousPassDrew = !frameNotDue;
    frameNotDue = frameAcc < 1.0f;
    if (frameNotDue) return 0;
    timer->step = frameTimeSum;
    frameAcc = AccumulatorAfterDrawnFrame(frameAcc, previousPassDrew);
    frameTimeSum = 0.0f;

    const int begin = gfx->BeginFrame();
    if (begin == 2) {
        if (screenResetFunc) screenResetFunc();
    } else if (begin == -1) {
        return 0;
    }
    if (rndFunc) rndFunc();
    gfx->EndFrame();
    gfx->BeginPostFrame();
    if (postRndFunc) postRndFunc();
    if (gfx->EndPostFrame() == 0 && !firstFrameShown) {
        // Start-up is over when the first frame of the game itself is shown.
        firstFrameShown = true;
        Trace("First frame shown");
    }
    return 0;
}

void ST_GAME::Loading(int) {
    bool drawn = false;
    cs.Enter();
    if (loadingScreen) {
        loadingScreen->Update(0, 0.0f);
        gfx->BeginFrame();
        gfx->EndFrame();
        if (gfx->BeginPostFrame() == 0) {
            loadingScreen->Render(0);
            drawn = gfx->FinishPostFrame() == 0;
        }
    }
    cs.Leave();
    // The frame is drawn; showing it may wait for the display (or the pacer),
    // and the loader must not wait for that: textures stay on the CPU side
    // until this thread binds them, so the present needs no lock.
    if (drawn) gfx->PresentFrame();
}

void ST_GAME::SetState(JENUM::GAMESTATE state) {
    if (state == JENUM::STATE_FOCUS_LOST) {
        if (prefs.pauseOnFocusLoss) paused = 1;
        if (killFocusFunc) killFocusFunc();
    } else if (state == JENUM::STATE_FOCUS_REGAINED) {
        paused = 0;
        if (setFocusFunc) setFocusFunc();
    }
}

}  // namespace VUZ
