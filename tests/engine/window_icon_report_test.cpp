// A window icon file the window could not use is named on standard error
// once, like the other damaged data files; the game starts all the same.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game.h"
#include "platform/fakes/fake_window.h"
#include "platform/fakes/recording_gpu.h"
#include "support/stderr_capture.h"

namespace {

class WindowIconReport : public ::testing::Test {
protected:
    void TearDown() override { VUZ::DestroyGameForTests(); }

    // Starts the game on a window that tells `problem` and returns what
    // standard error was told.
    std::string Start(std::optional<platform::UnusableFile> problem) {
        auto w = std::make_unique<platform::FakeWindow>(1920, 1080);
        w->iconProblem = std::move(problem);
        VUZ::SetPlatform(std::move(w), std::make_unique<platform::RecordingGpu>());
        testing::internal::CaptureStdout();
        testsupport::StderrCapture stderrCapture;
        EXPECT_EQ(VUZ::GetGame()->Init("Co", "Puzzles"), 0);
        const std::string err = stderrCapture.Take();
        testing::internal::GetCapturedStdout();
        return err;
    }
};

TEST_F(WindowIconReport, UnusableIconIsNamedOnce) {
    EXPECT_EQ(Start(platform::UnusableFile{"icon.png", "cannot be read", "Permission denied"}),
              "Warning: icon.png cannot be read (Permission denied): the window has the desktop's own icon.\n");
}

TEST_F(WindowIconReport, GoodIconSaysNothing) { EXPECT_EQ(Start(std::nullopt), ""); }

}  // namespace
