// The game object on the platform fakes: the exit rules, the main loop's
// passes, loading, focus and the input the window procedure passes on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_globals.h"
#include "engine/frame_timer.h"
#include "engine/game.h"
#include "game_fixture.h"
#include "engine/input_state.h"
#include "engine/safe_names.h"
#include "platform/clock.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_window.h"
#include "platform/fs.h"
#include "platform/fakes/recording_gpu.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

namespace {

using game_test::GameTest;
using testsupport::CurrentTestFolder;
using testsupport::ReadFile;
using testsupport::WriteFile;

TEST_F(GameTest, ExitTargetsMustBePlainFilesInsideTheFolder) {
    WriteFile(CurrentTestFolder() / "link.url", "x");
    WriteFile(CurrentTestFolder() / "sub" / "run.sh", "x");
    const std::string dir = CurrentTestFolder().string();
    EXPECT_TRUE(VUZ::IsSafeExitTarget("link.url", dir));
    EXPECT_TRUE(VUZ::IsSafeExitTarget("sub/run.sh", dir));
    for (const char* bad : {"", "missing.url", "sub", "/etc/passwd", "../x", "sub/../link.url",
                            "sub\\run.sh"})
        EXPECT_FALSE(VUZ::IsSafeExitTarget(bad, dir)) << bad;

    // Links that lead out of the folder name files outside it.
    const std::filesystem::path sub = CurrentTestFolder() / "sub";
    const std::filesystem::path elsewhere = CurrentTestFolder() / "elsewhere";
    WriteFile(elsewhere / "ext.sh", "x");
    std::filesystem::create_directory_symlink(elsewhere, sub / "out");
    std::filesystem::create_symlink(elsewhere / "ext.sh", sub / "ext.sh");
    std::filesystem::create_symlink("run.sh", sub / "same.sh");
    EXPECT_FALSE(VUZ::IsSafeExitTarget("out/ext.sh", sub.string()));
    EXPECT_FALSE(VUZ::IsSafeExitTarget("ext.sh", sub.string()));
    EXPECT_TRUE(VUZ::IsSafeExitTarget("same.sh", sub.string()));
    EXPECT_TRUE(VUZ::IsSafeExitTarget("run.sh", sub.string()));
}

// --- Passes ---------------------------------------------------------------

int gUpdates = 0, gScenes = 0, gOverlays = 0, gResets = 0, gLost = 0, gGained = 0;
void CountScene() { ++gScenes; }
void CountOverlay() { ++gOverlays; }
void CountReset() { ++gResets; }
void CountLost() { ++gLost; }
void CountGained() { ++gGained; }

class GamePassTest : public GameTest {
protected:
    void SetUp() override {
        gUpdates = gScenes = gOverlays = gResets = gLost = gGained = 0;
        game = Make(1920, 1080);
        std::filesystem::create_directories(GameFolder());
        WriteFile(GameFolder() + "game.xml", Xml(1024, 768, true, false));
        ASSERT_EQ(game->Init("Co", "Puzzles"), 0);
        game->SetRnd(CountScene);
        game->SetPostRnd(CountOverlay);
        game->SetScreenResetFunc(CountReset);
        game->SetKillFocusFunc(CountLost);
        game->SetSetFocusFunc(CountGained);
        gpu->Clear();
    }
    VUZ::ST_GAME* game = nullptr;
};

TEST_F(GamePassTest, AtMost90FramesASecond) {
    float seen[10];
    for (int i = 0; i < 10; ++i) {
        game->GetTimer()->step = 0.005f;
        game->Render();
        seen[i] = game->GetDt();
    }
    EXPECT_EQ(gScenes, 4);
    EXPECT_EQ(gOverlays, 4);
    EXPECT_EQ(gpu->presentCount, 4);
    // Drawing callbacks see the time since the previous drawn frame.
    EXPECT_NEAR(seen[2], 0.015f, 1e-6);
    EXPECT_NEAR(seen[4], 0.010f, 1e-6);
    EXPECT_NEAR(seen[3], 0.005f, 1e-6);
    EXPECT_NEAR(game->frameAcc, 0.5f, 1e-4);
}

TEST_F(GamePassTest, ResetFrameCallsTheScreenResetAndPresentsNothing) {
    gpu->status = platform::DeviceStatus::NeedsReset;
    game->GetTimer()->step = 0.02f;
    game->Render();
    EXPECT_EQ(gResets, 1);
    EXPECT_EQ(gpu->presentCount, 0);
    gpu->status = platform::DeviceStatus::Lost;
    game->GetTimer()->step = 0.02f;
    game->Render();
    EXPECT_EQ(gScenes, 1);  // the reset frame still ran the callbacks, into nothing
    EXPECT_EQ(gpu->presentCount, 0);
}

VUZ::ST_GAME* gGame = nullptr;
int StopAfterThree() {
    if (++gUpdates == 3) gGame->Off();
    return 0;
}

TEST_F(GamePassTest, RunUpdatesAgesInputAndEndsWhenStopped) {
    gGame = game;
    game->SetUpd(StopAfterThree);
    game->GetInput()->EventMouseLkm(true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(game->Run(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("RUN!\n", 0), 0u);
    EXPECT_EQ(gUpdates, 3);
    EXPECT_EQ(game->GetInput()->Lkm(), 4);  // 1, then aged three times
}

// The loop on a display faster than the game's 90 frames a second, on the
// fake clock: every present waits for the display's next refresh, a pass costs
// kPassUs, and the clock moves on otherwise only while the loop sleeps. A key
// press comes in during the first sleep after one second.
struct FastDisplayRun {
    static constexpr uint64_t kPassUs = 50;
    static constexpr uint64_t kRunUs = 3000000;
    int key = 0;  // a key not yet pressed in the test
    platform::FakeClock* clock = nullptr;
    uint64_t startUs = 0;
    uint64_t keyAtUs = 0;  // 0 until the key came in
    int passes = 0;
    int frames = 0;
    int idleSpins = 0;       // passes that drew nothing and did not sleep
    int lateFrames = 0;      // frames a pass after a sleep could have drawn a millisecond sooner
    int earlyWakes = 0;      // sleeps after which the next pass had no frame to draw
    int keySeenAtFrame = -1; // the frame whose pass first saw the key
    // Per pass, set by the callbacks.
    int framesBefore = 0;
    int sleepsBefore = 0;
    bool afterSleep = false;
};
FastDisplayRun* gFast = nullptr;

void FastFrame() { ++gFast->frames; }

int FastPass() {
    FastDisplayRun& r = *gFast;
    // How the previous pass went.
    if (r.passes > 0) {
        const bool drew = r.frames != r.framesBefore;
        const bool slept = r.clock->sleeps != r.sleepsBefore;
        if (!drew && !slept) ++r.idleSpins;
        if (r.afterSleep && !drew) ++r.earlyWakes;
        r.afterSleep = slept;
    }
    ++r.passes;
    r.framesBefore = r.frames;
    r.sleepsBefore = r.clock->sleeps;
    // This pass draws when the accumulator reaches a frame; after a sleep it
    // must not have reached one a millisecond sooner.
    const float step = gGame->GetTimer()->step;
    const float rate = static_cast<float>(gGame->frameRate);
    if (r.afterSleep && gGame->frameAcc + (step - 0.001f) * rate >= 1.0f) ++r.lateFrames;
    if (r.keySeenAtFrame < 0 && gGame->GetInput()->Key(r.key) == 1)
        r.keySeenAtFrame = r.frames;
    r.clock->Advance(FastDisplayRun::kPassUs);
    if (r.clock->NowUs() - r.startUs >= FastDisplayRun::kRunUs || r.passes > 1000000) gGame->Off();
    return 0;
}

TEST_F(GamePassTest, PassesBetweenFramesOnAFastDisplaySleepUntilTheNextFrame) {
    const struct Case {
        int hz;
        int key;
    } cases[] = {{144, 'A'}, {240, 'B'}};
    for (const Case& c : cases) {
        const int hz = c.hz, key = c.key;
        platform::FakeClock clock;
        FastDisplayRun r;
        r.key = key;
        r.clock = &clock;
        r.startUs = clock.NowUs();
        gFast = &r;
        gGame = game;
        game->GetTimer()->Init();
        game->frameAcc = 0.0f;
        const double periodUs = 1e6 / hz;
        gpu->onPresent = [&] {
            clock.AdvanceTo(static_cast<uint64_t>((std::floor(clock.NowUs() / periodUs) + 1) * periodUs));
        };
        int keyFrame = -1;  // frames drawn when the key came in
        clock.onSleep = [&](uint64_t fromUs, uint64_t) {
            if (r.keyAtUs || fromUs - r.startUs < 1000000) return;
            r.keyAtUs = fromUs;
            keyFrame = r.frames;
            window->PushKey(key, true);
        };
        game->SetUpd(FastPass);
        game->SetRnd(FastFrame);
        testing::internal::CaptureStdout();
        game->Run();
        testing::internal::GetCapturedStdout();
        gpu->onPresent = nullptr;
        const double seconds = (clock.NowUs() - r.startUs) / 1e6;
        EXPECT_NEAR(r.frames / seconds, 90.0, 1.0) << hz << " Hz";
        EXPECT_EQ(r.idleSpins, 0) << hz << " Hz, in " << r.passes << " passes";
        EXPECT_LE(r.passes, 2 * r.frames + 2) << hz << " Hz";
        EXPECT_EQ(r.lateFrames, 0) << hz << " Hz";
        EXPECT_EQ(r.earlyWakes, 0) << hz << " Hz";
        // The key came in between two frames and was read before the next one.
        ASSERT_NE(r.keyAtUs, 0u) << hz << " Hz";
        EXPECT_EQ(r.keySeenAtFrame, keyFrame) << hz << " Hz";
    }
}

struct CountingScreen : JST::ST {
    int updates = 0, renders = 0;
    int Update(int, float) override {
        if (++updates == 3) {
            gGame->Off();
            gGame->loadingState = 0;  // the loader is done: no early process end
        }
        return 0;
    }
    int Render(int) override { return ++renders; }
};

TEST_F(GamePassTest, LoadingPassRunsOnlyTheLoadingScreen) {
    gGame = game;
    game->SetUpd(StopAfterThree);
    CountingScreen screen;
    game->SetLoadingScreen(&screen);
    EXPECT_EQ(game->GetGfx()->GetBlendMode(), VUZ::JENUM::BLEND_ALPHA);
    game->loadingState = 2;
    game->GetInput()->EventMouseLkm(true);
    game->Run();
    EXPECT_EQ(screen.updates, 3);
    EXPECT_EQ(screen.renders, 3);
    EXPECT_EQ(gUpdates, 0);
    EXPECT_EQ(game->GetInput()->Lkm(), 1);  // never aged
    EXPECT_EQ(gpu->presentCount, 3);
}

// Showing a frame may wait for the display: the loader asking for the lock
// meanwhile gets it at once, and the frame is still shown.
TEST_F(GamePassTest, LoadingPassPresentsOutsideTheLoaderLock) {
    gGame = game;
    CountingScreen screen;
    game->SetLoadingScreen(&screen);
    game->loadingState = 2;
    std::thread loader;
    std::atomic<bool> loaderIn{false};
    bool inDuringPresent = false;
    gpu->onPresent = [&] {
        loader = std::thread([&] {
            cs.Enter();
            loaderIn = true;
            cs.Leave();
        });
        for (int i = 0; i < 500 && !loaderIn; ++i) platform::SleepMs(10);
        inDuringPresent = loaderIn;
    };
    game->Loading(1);
    if (loader.joinable()) loader.join();
    game->loadingState = 0;
    EXPECT_EQ(gpu->presentCount, 1);
    EXPECT_EQ(screen.renders, 1);
    EXPECT_TRUE(inDuringPresent);
}

// The first frame of the game passes is told once (start-up ends there).
TEST_F(GamePassTest, FirstShownFrameIsTracedOnce) {
    testing::internal::CaptureStdout();
    gpu->status = platform::DeviceStatus::NeedsReset;
    game->GetTimer()->step = 0.02f;
    game->Render();  // a reset frame shows nothing
    gpu->status = platform::DeviceStatus::Ok;
    for (int i = 0; i < 3; ++i) {
        game->GetTimer()->step = 0.02f;
        game->Render();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(gpu->presentCount, 3);
    const size_t at = out.find("First frame shown\n");
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find("First frame shown", at + 1), std::string::npos) << out;
}

TEST_F(GamePassTest, ClosingWhileLoadingEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            gGame = game;
            CountingScreen screen;
            game->SetLoadingScreen(&screen);
            game->loadingState = 2;
            window->PushSimple(platform::WindowEvent::Type::Close);
            game->Run();
            std::fprintf(stderr, "returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

// A loader that has left the loading state but not yet returned.
void LoaderThatLingers(void*) {
    cs.Enter();
    gGame->loadingState = 0;
    cs.Leave();
    platform::SleepMs(2000);
}

TEST_F(GameTest, ClosingBeforeTheLoaderHasReturnedEndsTheProcessAtOnce) {
    EXPECT_EXIT(
        {
            gGame = Make(1920, 1080);
            gGame->SetIni(LoaderThatLingers);
            if (gGame->Init("Co", "Puzzles") != 0) std::exit(4);
            if (!testsupport::WaitUntil([] { return gGame->loadingState <= 0; })) std::exit(5);
            window->PushSimple(platform::WindowEvent::Type::Close);
            gGame->Run();
            std::fprintf(stderr, "returned\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(GamePassTest, FocusLossPausesAndIconifies) {
    using T = platform::WindowEvent::Type;
    window->PushSimple(T::Deactivate);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(window->iconifyCount, 1);
    EXPECT_EQ(gLost, 1);
    // Already paused: the callback still runs.
    game->SetState(VUZ::JENUM::STATE_FOCUS_LOST);
    EXPECT_EQ(gLost, 2);
    window->PushSimple(T::Activate);
    window->PushSimple(T::SetFocus);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(gGained, 2);
    // Keyboard focus alone pauses without iconifying.
    window->PushSimple(T::KillFocus);
    game->GetApp().PumpOne();
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(window->iconifyCount, 1);
    // Other values change nothing.
    game->SetState(static_cast<VUZ::JENUM::GAMESTATE>(5));
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(gLost, 3);
}

TEST_F(GamePassTest, CloseEndsTheLoop) {
    game->running = 1;
    window->PushSimple(platform::WindowEvent::Type::Close);
    game->GetApp().PumpOne();
    EXPECT_FALSE(game->IsRunning());
}

TEST_F(GamePassTest, KeysAndButtonsReachTheInputState) {
    VUZ::ST_INPUT* in = game->GetInput();
    window->PushKey('A', true, L"a");
    window->PushMouseButton(2, true, 5, 5);
    window->PushMouseButton(3, true, 5, 5);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->Key('A'), 1);
    ASSERT_NE(in->GetLastSumbol(), nullptr);
    EXPECT_EQ(in->GetLastSumbol()[0], L'a');
    // Presses after typed text come in the next pass.
    EXPECT_EQ(in->Rkm(), 0);
    in->Update(0);
    EXPECT_EQ(in->Rkm(), 1);
    EXPECT_EQ(in->mkm, 1);
    in->Update(0);
    window->PushKey('A', false);
    window->PushMouseButton(2, false, 5, 5);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->Key('A'), -1);
    EXPECT_EQ(in->Rkm(), -1);
}

std::vector<int> gLeftSeen, gEscSeen;
int RecordQuickPresses() {
    gLeftSeen.push_back(gGame->GetInput()->Lkm());
    gEscSeen.push_back(gGame->GetInput()->Key(27));
    if (gLeftSeen.size() == 4) gGame->Off();
    return 0;
}

TEST_F(GamePassTest, QuickClickAndKeyTapWithinOnePassAreSeenByTheUpdate) {
    // Both arrive whole within one pump, as on a slow frame or a touchpad tap.
    gGame = game;
    gLeftSeen.clear();
    gEscSeen.clear();
    window->PushMouseButton(1, true, 5, 5);
    window->PushMouseButton(1, false, 5, 5);
    window->PushKey(27, true);
    window->PushKey(27, false);
    game->SetUpd(RecordQuickPresses);
    testing::internal::CaptureStdout();
    game->Run();
    testing::internal::GetCapturedStdout();
    // The first update runs before the first pump.
    EXPECT_EQ(gLeftSeen, (std::vector<int>{0, 1, -1, 0}));
    EXPECT_EQ(gEscSeen, (std::vector<int>{0, 1, -1, 0}));
}

TEST_F(GamePassTest, TheGameCursorStartsWhereThePointerIsAfterEveryModeSet) {
    // Letterboxed full screen on 1920 x 1080: scale 1.40625, offset (240, 0).
    VUZ::ST_INPUT* in = game->GetInput();
    window->SetPointer(1000, 500, 0);
    game->ChangeResolution(1024, 768, true);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 540);
    EXPECT_EQ(in->GetMouseY(), 355);
    // Back to a window: the same pointer pixel is a design pixel again.
    window->SetPointer(100, 200, 0);
    game->ChangeResolution(1024, 768, false);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 100);
    EXPECT_EQ(in->GetMouseY(), 200);
    // Taken once per mode set, and only when the pointer is over the window.
    window->SetPointer(300, 300, 0);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 100);
    window->SetPointer(-20, 300, 0);  // off the window
    game->ChangeResolution(1024, 768, true);
    while (game->GetApp().PumpOne()) {
    }
    EXPECT_EQ(in->GetMouseX(), 100);
    EXPECT_EQ(in->GetMouseY(), 200);
}

}  // namespace
