// The terminal the game was started from closed (SIGHUP), Ctrl+C there
// (SIGINT) or a session ending it (SIGTERM): the game's loop ends as on the
// window's close button, and the program goes on to its end.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/game.h"
#include "platform/fakes/fake_window.h"
#include "platform/process.h"
#include "platform/fakes/recording_gpu.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace {

int gUpdates = 0;
int CountUpdate() {
    ++gUpdates;
    return 0;
}

class EndSignal : public ::testing::Test {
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

// The signal is read as a close message: the loop ends after the pass it
// came in, Run returns 0, and the window's own messages are read after it.
TEST_F(EndSignal, EndsTheLoopAsTheCloseButtonDoes) {
    const struct {
        int number;
        const char* name;
    } cases[] = {{SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ChildEnd end = testsupport::RunInChild([this, &c] {
            std::signal(c.number, SIG_DFL);
            platform::CatchEndSignals();
            std::raise(c.number);
            if (game->Run() != 0) return 1;
            if (gUpdates != 1) return 2;  // one pass, then the end
            return platform::TakeEndSignal() ? 3 : 0;
        });
        EXPECT_EQ(end.signal, 0) << end;
        EXPECT_EQ(end.exitCode, 0) << end;
    }
}

TEST_F(EndSignal, WithoutOneTheMessagesComeAsBefore) {
    game->running = 1;
    window->PushSimple(platform::WindowEvent::Type::Activate);
    EXPECT_TRUE(game->GetApp().PumpOne());
    EXPECT_TRUE(game->IsRunning());
    EXPECT_FALSE(game->GetApp().PumpOne());
}

}  // namespace
