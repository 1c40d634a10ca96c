// The terminal the game was started from closed (SIGHUP): the game's loop
// ends as on the window's close button, and the program goes on to its end.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game.h"
#include "platform/fake_window.h"
#include "platform/process.h"
#include "platform/recording_gpu.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

int gUpdates = 0;
int CountUpdate() {
    ++gUpdates;
    return 0;
}

class HangUp : public ::testing::Test {
protected:
    void SetUp() override {
        auto w = std::make_unique<platform::FakeWindow>(1920, 1080);
        window = w.get();
        VUZ::SetPlatform(std::move(w), std::make_unique<platform::RecordingGpu>());
        game = VUZ::GetGame();
        testing::internal::CaptureStdout();
        const int started = game->Init("Co", "Puzzles");
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(started, 0);
        gUpdates = 0;
        game->SetUpd(CountUpdate);
    }
    void TearDown() override { VUZ::DestroyGameForTests(); }

    platform::FakeWindow* window = nullptr;
    VUZ::ST_GAME* game = nullptr;
};

// The hang-up is read as a close message: the loop ends after the pass it
// came in, Run returns 0, and the window's own messages are read after it.
TEST_F(HangUp, EndsTheLoopAsTheCloseButtonDoes) {
    const testsupport::ChildEnd end = testsupport::RunInChild([this] {
        std::signal(SIGHUP, SIG_DFL);
        platform::CatchHangUp();
        std::raise(SIGHUP);
        if (game->Run() != 0) return 1;
        if (gUpdates != 1) return 2;  // one pass, then the end
        return platform::TakeHangUp() ? 3 : 0;
    });
    EXPECT_EQ(end.signal, 0) << end;
    EXPECT_EQ(end.exitCode, 0) << end;
}

TEST_F(HangUp, WithoutOneTheMessagesComeAsBefore) {
    game->running = 1;
    window->PushSimple(platform::WindowEvent::Type::Activate);
    EXPECT_TRUE(game->GetApp().PumpOne());
    EXPECT_TRUE(game->IsRunning());
    EXPECT_FALSE(game->GetApp().PumpOne());
}

}  // namespace
