// The main loop's 90 frames a second after a slow stretch: the real Run on the
// fake clock and the platform fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/frame_timer.h"
#include "engine/game.h"
#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"

namespace {

// A display whose every present waits for its next refresh; a pass costs
// 50 us, and one pass, a second in, may stall. The display's rate may change
// a while in (another mode, or the window moved to another monitor).
struct Stretch {
    int hz;
    int laterHz;           // the rate from changeAtUs on
    uint64_t changeAtUs;   // after the start
    uint64_t stallUs;      // how long the pass a second in takes
};

struct CapRun {
    platform::FakeClock* clock = nullptr;
    VUZ::ST_GAME* game = nullptr;
    uint64_t startUs = 0;
    uint64_t stallUs = 0;
    bool stalled = false;
    std::vector<uint32_t> frameMs;  // each frame's pass, on the game's clock
};
CapRun* gRun = nullptr;

constexpr uint64_t kRunUs = 6000000;

// A frame is timed by its pass, on the game's own clock: one drawn at the end
// of a pass that stalled in its update is that pass's frame.
void DrawFrame() { gRun->frameMs.push_back(gRun->game->GetTimer()->GetCurTime()); }

int Pass() {
    CapRun& r = *gRun;
    r.clock->Advance(50);
    const uint64_t since = r.clock->NowUs() - r.startUs;
    if (!r.stalled && since >= 1000000) {
        r.stalled = true;
        r.clock->Advance(r.stallUs);
    }
    if (since >= kRunUs) r.game->Off();
    return 0;
}

// The most frames drawn within any one second, from each drawn frame on.
int MostFramesInASecond(const std::vector<uint32_t>& frames) {
    int most = 0;
    size_t end = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        while (end < frames.size() && frames[end] < frames[i] + 1000) ++end;
        most = std::max(most, static_cast<int>(end - i));
    }
    return most;
}

// Time the loop fell behind (a stalled pass, or passes slower than the
// game's frames on a 60 Hz display) is not made up by drawing faster than 90
// frames a second afterwards.
TEST(GameFrameCap, AfterASlowStretchNoSecondDrawsMoreThan90Frames) {
    const struct Case {
        const char* what;
        Stretch stretch;
    } cases[] = {
        {"144 Hz, a pass stalls 2 s", {144, 144, 0, 2000000}},
        {"240 Hz, a pass stalls 2 s", {240, 240, 0, 2000000}},
        {"144 Hz, a pass stalls 0.3 s", {144, 144, 0, 300000}},
        {"3 s at 60 Hz, then 144 Hz", {60, 144, 3000000, 0}},
    };
    for (const Case& c : cases) {
        auto window = std::make_unique<platform::FakeWindow>(1920, 1080);
        auto gpuOwned = std::make_unique<platform::RecordingGpu>();
        platform::RecordingGpu* gpu = gpuOwned.get();
        VUZ::SetPlatform(std::move(window), std::move(gpuOwned));
        VUZ::ST_GAME* game = VUZ::GetGame();
        game->SetGameName("Jigsaw");
        ASSERT_EQ(game->Init("Co", "Puzzles"), 0) << c.what;

        platform::FakeClock clock;
        CapRun r;
        r.clock = &clock;
        r.game = game;
        r.startUs = clock.NowUs();
        r.stallUs = c.stretch.stallUs;
        gRun = &r;
        game->GetTimer()->Init();
        gpu->onPresent = [&] {
            const int hz =
                clock.NowUs() - r.startUs < c.stretch.changeAtUs ? c.stretch.hz : c.stretch.laterHz;
            const double periodUs = 1e6 / hz;
            clock.AdvanceTo(
                static_cast<uint64_t>((std::floor(clock.NowUs() / periodUs) + 1) * periodUs));
        };
        game->SetUpd(Pass);
        game->SetRnd(DrawFrame);
        testing::internal::CaptureStdout();
        game->Run();
        testing::internal::GetCapturedStdout();
        gpu->onPresent = nullptr;

        EXPECT_LE(MostFramesInASecond(r.frameMs), 90) << c.what;
        // Still 90 a second over the last two seconds, where the display
        // allows.
        const uint32_t endMs = game->GetTimer()->GetCurTime();
        int last = 0;
        for (uint32_t t : r.frameMs) last += t >= endMs - 2000 ? 1 : 0;
        EXPECT_NEAR(last / 2.0, c.stretch.laterHz < 90 ? c.stretch.laterHz : 90, 1.5) << c.what;
        EXPECT_GT(r.frameMs.size(), 0u) << c.what;
        VUZ::DestroyGameForTests();
    }
}

// A pass a second in that follows a drawn frame stalls: it draws nothing
// itself, and its time counts in the next pass, which finds the frame due.
size_t gFramesAtLastPass = 0;
int PassStallingAfterAFrame() {
    CapRun& r = *gRun;
    r.clock->Advance(50);
    const uint64_t since = r.clock->NowUs() - r.startUs;
    const bool previousPassDrew = r.frameMs.size() != gFramesAtLastPass;
    gFramesAtLastPass = r.frameMs.size();
    if (!r.stalled && since >= 1000000 && previousPassDrew) {
        r.stalled = true;
        r.clock->Advance(r.stallUs);
    }
    if (since >= 4000000) r.game->Off();
    return 0;
}

// A display whose present does not wait (no vertical sync, or a pacer that
// does not hold the frame): the loop waits for each frame itself. After a
// stalled pass the frame is drawn once, and the next one a frame later, not
// straight away on the next pass as though the stall were owed frames.
TEST(GameFrameCap, AfterAStalledPassTheNextFrameWaitsAWholeFrame) {
    for (const uint64_t stallUs : {30000ull, 300000ull, 2000000ull}) {
        SCOPED_TRACE(testing::Message() << "a pass stalls " << stallUs << " us");
        auto window = std::make_unique<platform::FakeWindow>(1920, 1080);
        auto gpuOwned = std::make_unique<platform::RecordingGpu>();
        VUZ::SetPlatform(std::move(window), std::move(gpuOwned));
        VUZ::ST_GAME* game = VUZ::GetGame();
        game->SetGameName("Jigsaw");
        ASSERT_EQ(game->Init("Co", "Puzzles"), 0);

        platform::FakeClock clock;
        CapRun r;
        r.clock = &clock;
        r.game = game;
        r.startUs = clock.NowUs();
        r.stallUs = stallUs;
        gRun = &r;
        gFramesAtLastPass = 0;
        game->GetTimer()->Init();
        game->SetUpd(PassStallingAfterAFrame);
        game->SetRnd(DrawFrame);
        testing::internal::CaptureStdout();
        game->Run();
        testing::internal::GetCapturedStdout();

        ASSERT_TRUE(r.stalled);
        ASSERT_GT(r.frameMs.size(), 2u);
        // 90 frames a second are 11.1 ms apart; the clock's whole
        // milliseconds make that 11 or 12.
        uint32_t closest = UINT32_MAX;
        for (size_t i = 1; i < r.frameMs.size(); ++i) closest = std::min(closest, r.frameMs[i] - r.frameMs[i - 1]);
        EXPECT_GE(closest, 11u);
        VUZ::DestroyGameForTests();
    }
}

}  // namespace
