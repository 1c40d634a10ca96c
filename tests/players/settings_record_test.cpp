// The settings record's defaults, volume repair, trace and player names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "players/player_names.h"
#include "players/settings_record.h"

namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

// Filling the record with the non-zero byte 0xAB before FillDefaultSettings shows that every byte
// is cleared, padding included, and not just the seven fields it sets. The memcmp against a record
// holding only those seven values then catches any stray byte.
TEST(SettingsRecord, DefaultsLeaveEveryOtherByteZero) {
    PUZZLE_PLAYER_PROFILE r;
    std::memset(static_cast<void*>(&r), 0xAB, sizeof r);
    GAME::FillDefaultSettings(r, 1296000, true);
    EXPECT_EQ(r.screen, 1296000);
    EXPECT_EQ(r.Full, 1);
    EXPECT_EQ(r.Cursor, 1);
    EXPECT_EQ(r.ShowHelp, 1);
    EXPECT_EQ(r.fMusicVolume, 0.3f);
    EXPECT_EQ(r.fSoundVolume, 0.3f);
    // Color is set to -1, so read as unsigned all 32 bits are set.
    EXPECT_EQ(static_cast<uint32_t>(r.Color), 0xFFFFFFFFu);

    PUZZLE_PLAYER_PROFILE expected;  // all zero
    expected.screen = 1296000;
    expected.Full = 1;
    expected.Cursor = 1;
    expected.ShowHelp = 1;
    expected.fMusicVolume = expected.fSoundVolume = 0.3f;
    expected.Color = -1;
    EXPECT_EQ(std::memcmp(&r, &expected, sizeof r), 0);
}

// One row of the volume table: the value stored before normalising, the value expected after, and
// whether NormaliseVolumes must report a change.
struct VolumeCase {
    float read;
    float kept;
    bool changed;
};

// Finite values are clamped to [0, 1], so -0.5 becomes 0 and 1e30 becomes 1. NaN and both
// infinities are not clamped but replaced by 0.3. In-range values, the ends 0 and 1 included, stay
// as they are and report no change.
TEST(SettingsRecord, VolumesAreBroughtIntoRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const VolumeCase cases[] = {
        {0.3f, 0.3f, false},
        {0.0f, 0.0f, false},
        {1.0f, 1.0f, false},
        {0.55f, 0.55f, false},
        {-0.5f, 0.0f, true},
        {1.5f, 1.0f, true},
        {1e30f, 1.0f, true},
        {std::nanf(""), 0.3f, true},
        {inf, 0.3f, true},
        {-inf, 0.3f, true},
    };
    // Each value is tried first in the music field and then in the sound field, with the other
    // volume at an in-range 0.5. This shows that each field is repaired on its own and that a
    // valid neighbour neither counts as a change nor is altered.
    for (const VolumeCase& c : cases) {
        PUZZLE_PLAYER_PROFILE r;
        r.fMusicVolume = c.read;
        r.fSoundVolume = 0.5f;
        EXPECT_EQ(GAME::NormaliseVolumes(r), c.changed) << c.read;
        EXPECT_EQ(r.fMusicVolume, c.kept) << c.read;
        EXPECT_EQ(r.fSoundVolume, 0.5f);

        PUZZLE_PLAYER_PROFILE s;
        s.fMusicVolume = 0.5f;
        s.fSoundVolume = c.read;
        EXPECT_EQ(GAME::NormaliseVolumes(s), c.changed) << c.read;
        EXPECT_EQ(s.fSoundVolume, c.kept) << c.read;
    }
}

// The captured text fixes the exact trace format: the fixed prefix, no space after
// "FastCollector", and one line per trofei entry. There are seven entries here, with entry 0 set
// to 3 and entry 6 set to 1.
TEST(SettingsRecord, DebugPrintsTheRecord) {
    PUZZLE_PLAYER_PROFILE r;
    GAME::FillDefaultSettings(r, 786432, false);
    r.FastCollector = 1;
    r.trofei[0] = 3;
    r.trofei[6] = 1;
    testing::internal::CaptureStdout();
    GAME::DebugSettings(r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "float1.054screen 786432\nFull? 0\nFastCollector1\nMusicVolum 0.3\nSound 0.3\n"
              "Cursor 1\nColor -1\ntrofei:3\n0\n0\n0\n0\n0\n1\n");
}

// NameSlotText reads Name up to its first zero byte. When the 20 bytes hold no zero at all, it
// stops at 20 and does not take in the letter written into Cursor.
TEST(SettingsRecord, NameSlotStopsAtZeroOrTwentyBytes) {
    PUZZLE_PLAYER_PROFILE r;
    EXPECT_EQ(GAME::NameSlotText(r), "");
    std::memcpy(r.Name, "abc", 3);
    EXPECT_EQ(GAME::NameSlotText(r), "abc");
    std::memset(r.Name, 'x', sizeof r.Name);  // no zero byte at all
    r.Cursor = 'y';
    EXPECT_EQ(GAME::NameSlotText(r), std::string(20, 'x'));
}

// A usable name must be a single path component. Empty, ".", "..", the exact name ".lock", any
// slash or backslash, and an embedded zero byte are refused. Other dotted names, a trailing line
// break and non-ASCII bytes pass.
TEST(PlayerNames, OnlyOnePlainPathComponentIsUsable) {
    struct Case {
        std::string name;
        bool usable;
    };
    const Case cases[] = {
        {"Anna", true},
        {"Anna\n", true},          // a trailing line break is part of the name
        {"\xD0\x96\xD0\xB5", true},
        {"a.b", true},
        {"...", true},
        {"", false},
        {".", false},
        {"..", false},
        {".lock", false},  // the lock file's place, even when a folder stands there
        {".lock2", true},
        {"a/b", false},
        {"../x", false},
        {"a\\b", false},
        {"/", false},
        {std::string("a\0b", 3), false},
    };
    // Each name is streamed into the failure message, so a failing case shows which input it was.
    for (const Case& c : cases) EXPECT_EQ(GAME::IsUsablePlayerName(c.name), c.usable) << c.name;
}

}  // namespace
