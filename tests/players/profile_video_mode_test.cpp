// The video mode in a player's record: the running mode replaces the
// recorded one at every load, and a save writes the recorded one to "game.xml".
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/game.h"
#include "players/profile.h"
#include "profiles_fixture.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

// Each case's code is the width times the height, except a mode of the desktop's own size, which
// is code 0 whatever its full-screen flag: 1024x768 gives 786432, 1440x900 gives 1296000, and
// 1920x1080 gives 0.
TEST_F(ProfileTest, RunningModeReplacesTheRecordedOne) {
    struct Case {
        int w, h;
        bool full;
        int code;
    };
    const Case cases[] = {
        {1024, 768, false, 786432},
        {1440, 900, true, 1296000},
        {1920, 1080, true, 0},    // the desktop's size
        {1920, 1080, false, 0},
    };
    // Anna's file records 2073600, the product of 1920 and 1080, in full screen, so the values
    // seen after each load can only come from the running mode.
    Write(LastPlayerFile(), "Anna");
    PUZZLE_PLAYER_PROFILE saved;
    saved.screen = 2073600;
    saved.Full = 1;
    saved.Cursor = 1;
    WriteSettings("Anna", saved);
    for (const Case& c : cases) {
        SetRunningMode(c.w, c.h, c.full);
        auto profile = Make();
        EXPECT_EQ(profile->GetSettings()->screen, c.code) << c.w << "x" << c.h;
        EXPECT_EQ(profile->GetSettings()->Full, c.full ? 1 : 0) << c.w << "x" << c.h;
        // Loading again does the same; the file keeps what it had.
        profile->GetSettings()->screen = 1;
        profile->LoadSettings();
        EXPECT_EQ(profile->GetSettings()->screen, c.code);
        EXPECT_EQ(ReadSettings("Anna").screen, 2073600);
    }
}

// The mode written to game.xml comes from the record's screen code, with the running mode set to
// 1440x900 full screen before each save. Code 0 writes the desktop's 1920x1080 and turns Full on.
// 12345, for which no case gives a size, writes the running mode instead.
TEST_F(ProfileTest, SavingWritesTheRecordedModeToGameXml) {
    struct Case {
        int32_t screen;
        uint8_t full;
        const char* xml;      // resolution written
        const char* xmlFull;  // FullScreen written
        uint8_t fullAfter;    // in memory after the save
    };
    const Case cases[] = {
        {0, 0, "resX=\"1920\" resY=\"1080\"", "FullScreen=\"true\"", 1},
        {786432, 0, "resX=\"1024\" resY=\"768\"", "FullScreen=\"false\"", 0},
        {1296000, 1, "resX=\"1440\" resY=\"900\"", "FullScreen=\"true\"", 1},
        {2073600, 0, "resX=\"1920\" resY=\"1080\"", "FullScreen=\"false\"", 0},
        {12345, 0, "resX=\"1440\" resY=\"900\"", "FullScreen=\"true\"", 1},  // the running mode
    };
    auto profile = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        SetRunningMode(1440, 900, true);
        profile->GetSettings()->screen = c.screen;
        profile->GetSettings()->Full = c.full;
        ASSERT_TRUE(profile->SaveSettings());
        EXPECT_NE(GameXml().find(c.xml), std::string::npos) << GameXml();
        EXPECT_NE(GameXml().find(c.xmlFull), std::string::npos) << GameXml();
        EXPECT_EQ(profile->GetSettings()->Full, c.fullAfter);
        // The file was written before the change of Full.
        EXPECT_EQ(ReadSettings("Player").Full, c.full);
        // Whatever mode the save picks, the engine's screenRes stays the product of its resX and
        // resY.
        EXPECT_EQ(engine.game()->screenRes, engine.game()->resX * engine.game()->resY);
    }
}

// This is the same fixture with a 1024x768 desktop, so code 786432 becomes the desktop-sized mode.
class SmallDesktopProfileTest : public ProfileTest {
protected:
    static testsupport::FakeEngine::Options Small() {
        testsupport::FakeEngine::Options o;
        o.desktopWidth = 1024;
        o.desktopHeight = 768;
        return o;
    }
    SmallDesktopProfileTest() : ProfileTest(Small()) {}
};

TEST_F(SmallDesktopProfileTest, DesktopSizedModeIsCodeZero) {
    Write(LastPlayerFile(), "Anna");
    PUZZLE_PLAYER_PROFILE saved;
    saved.screen = 786432;
    WriteSettings("Anna", saved);
    // Code 0 is written as full screen whether the running mode is windowed or not, and Full is 1
    // after the save in both cases.
    for (bool full : {true, false}) {
        SetRunningMode(1024, 768, full);
        auto profile = Make();
        EXPECT_EQ(profile->GetSettings()->screen, 0);
        ASSERT_TRUE(profile->SaveSettings());
        EXPECT_NE(GameXml().find("resX=\"1024\" resY=\"768\""), std::string::npos);
        EXPECT_NE(GameXml().find("FullScreen=\"true\""), std::string::npos);
        EXPECT_EQ(profile->GetSettings()->Full, 1);
    }
}

}  // namespace
}  // namespace profiles_test
