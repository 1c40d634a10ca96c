// The edition's link and program at the game's end: the loop's end leaves
// them to StartExitActions, which the game calls once what the loop's end
// records is written, so that a program started then sees it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/game.h"
#include "support/fake_engine.h"
#include "support/wait_until.h"

namespace {

VUZ::ST_GAME* gStopped = nullptr;
int StopAtOnce() {
    gStopped->Off();
    return 0;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ExitActions, TheLoopsEndLeavesThemToStartExitActions) {
    testsupport::FakeEngine engine;
    VUZ::ST_GAME* game = engine.game();
    {
        std::ofstream script("at_exit.sh");
        script << "#!/bin/sh\necho started >> started.txt\n";
    }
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
    EXPECT_TRUE(testsupport::WaitUntil([] { return ReadAll("started.txt") == "started\n"; }))
        << ReadAll("started.txt");
    game->SetUpd(nullptr);
}

}  // namespace
