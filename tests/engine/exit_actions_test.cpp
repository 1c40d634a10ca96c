// The edition's link and program at the game's end: the loop's end leaves
// them to StartExitActions, which the game calls once what the loop's end
// records is written, so that a program started then sees it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "engine/game.h"
#include "support/fake_engine.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

namespace {

VUZ::ST_GAME* gStopped = nullptr;
int StopAtOnce() {
    gStopped->Off();
    return 0;
}

TEST(ExitActions, TheLoopsEndLeavesThemToStartExitActions) {
    testsupport::FakeEngine engine;
    VUZ::ST_GAME* game = engine.game();
    testsupport::WriteFile("at_exit.sh", "#!/bin/sh\necho started >> started.txt\n");
    ASSERT_EQ(::chmod("at_exit.sh", 0755), 0);
    game->SetExitActions("", "at_exit.sh");
    gStopped = game;
    game->SetUpd(StopAtOnce);

    testing::internal::CaptureStdout();
    EXPECT_EQ(game->Run(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(game->exitExe, "at_exit.sh") << "the loop's end started the program itself";

    game->StartExitActions();
    EXPECT_TRUE(game->exitExe.empty());
    EXPECT_TRUE(testsupport::WaitUntil([] { return testsupport::ReadFile("started.txt") == "started\n"; }))
        << testsupport::ReadFile("started.txt");
    game->SetUpd(nullptr);
}

}  // namespace
