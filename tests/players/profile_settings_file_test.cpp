// A player's "set.bin": written with the defaults, read and saved byte for
// byte, and what the game does with one it cannot read or write.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "platform/fs.h"
#include "players/profile.h"
#include "profiles_fixture.h"
#include "support/stderr_capture.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PROFILE_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PROFILE_TEST_SANITIZED 1
#endif
#endif

// Caps this process's address space at what it holds now and 1 GiB more, so
// that reading a file of many gigabytes whole fails at once instead of taking
// the machine's memory. Sanitizers reserve vast address ranges: no cap there.
void CapAddressSpace() {
#ifndef PROFILE_TEST_SANITIZED
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (1ull << 30);
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_AS, &cap);
#endif
}

// A "set.bin" of 6 GB (a record followed by a hole) is no file the game
// wrote: only what a record can take on disk and one byte more is read, the
// player starts with the defaults, and the file is kept aside whole.
TEST_F(ProfileTest, HugeSettingsFileIsKeptAside) {
    PUZZLE_PLAYER_PROFILE saved;
    saved.TotalScore = 4321;
    saved.TotalPieces = 10;  // a 0A on disk
    Write(LastPlayerFile(), "Anna");
    WriteSettings("Anna", saved);
    fs::resize_file(SettingsFile("Anna"), 6ull << 30);
    EXPECT_EXIT(
        {
            CapAddressSpace();
            auto profile = Make();
            const PUZZLE_PLAYER_PROFILE* r = profile->GetSettings();
            if (r->TotalScore != 0u || r->Cursor != 1) std::exit(2);
            std::error_code ec;
            const bool keptWhole = fs::file_size(SettingsFile("Anna").string() + ".bad", ec) == 6ull << 30;
            std::exit(keptWhole && !fs::exists(SettingsFile("Anna")) ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "is no settings record");
}

// A player's file that cannot be written (a folder stands in its place) is
// told on standard error once, with what will not be kept, however often the
// game tries again; the game goes on.
TEST_F(ProfileTest, FileThatCannotBeWrittenIsToldOnce) {
    const struct {
        const char* file;  // relative to the game folder; made a folder
        const char* lastPlayer;  // "LC.pzl" written first, unless empty
        const char* what;
        const char* instead;  // what reading it at start says the game does instead, "" for nothing
    } cases[] = {
        {"LC.pzl", "", "the choice of player", "the player \"Player\" is used"},
        {"Anna/set.bin", "Anna", "the settings and scores of player \"Anna\"",
         "the player \"Anna\" starts with default settings and scores"},
        {"game.xml", "Anna", "the display mode", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const char* earlier : {"LC.pzl", "Anna", "Player", "game.xml"}) fs::remove_all(GameFolder() / earlier);
        fs::create_directories(GameFolder() / c.file / "keep");
        if (*c.lastPlayer) Write(LastPlayerFile(), c.lastPlayer);
        const std::string path = (GameFolder() / c.file).string();
        testsupport::StderrCapture stderrCapture;
        {
            auto profile = Make();
            profile->SaveSettings();
            profile->SaveSettings();
        }
        const std::string err = stderrCapture.Take();
        const std::string read =
            *c.instead ? "Warning: " + path + " cannot be read (it is a folder): " + c.instead + ".\n" : "";
        EXPECT_EQ(err, read + "Error: " + c.what + " will not be kept (cannot write " + path + ": " +
                           std::strerror(EISDIR) + "); the game goes on.\n");
        EXPECT_TRUE(fs::is_directory(GameFolder() / c.file / "keep"));
    }
}

TEST_F(ProfileTest, MissingSettingsFileIsWrittenWithDefaults) {
    auto profile = Make();
    fs::remove(GameFolder() / "game.xml");
    profile->LoadSettings();
    ASSERT_TRUE(fs::exists(SettingsFile("Player")));
    const PUZZLE_PLAYER_PROFILE r = ReadSettings("Player");
    EXPECT_EQ(r.Cursor, 1);
    EXPECT_EQ(r.ShowHelp, 1);
    EXPECT_EQ(static_cast<uint32_t>(r.Color), 0xFFFFFFFFu);
    EXPECT_EQ(r.fSoundVolume, 0.3f);
    // "game.xml" is written with the running mode.
    EXPECT_NE(GameXml().find("resX=\"1920\" resY=\"1080\""), std::string::npos) << GameXml();
}

TEST_F(ProfileTest, RecordBytesSurviveLineFeedsOnDisk) {
    auto profile = Make();
    PUZZLE_PLAYER_PROFILE r = PatternRecord();
    r.screen = 0;
    r.Full = 1;
    r.TotalScore = 10;            // 0A 00 00 00
    r.TotalPieces = 0x0D1A0A0Du;  // 0D 0A 1A 0D
    r.TotalPuzzles = 26;          // 1A
    *profile->GetSettings() = r;
    ASSERT_TRUE(profile->SaveSettings());
    EXPECT_EQ(Read(SettingsFile("Player")).size(), 78u);  // one 0D before each 0A

    *profile->GetSettings() = PUZZLE_PLAYER_PROFILE();
    profile->LoadSettings();
    EXPECT_EQ(RecordBytes(*profile->GetSettings()), RecordBytes(r));
}

TEST_F(ProfileTest, ShortSettingsFileLeavesTheRestZero) {
    Write(LastPlayerFile(), "Anna");
    const std::string full = RecordBytes(PatternRecord());
    Write(SettingsFile("Anna"), full.substr(0, 30));
    auto profile = Make();

    const std::string loaded = RecordBytes(*profile->GetSettings());
    EXPECT_EQ(loaded.substr(8, 22), full.substr(8, 22));  // after screen and Full
    EXPECT_EQ(loaded.substr(30), std::string(46, '\0'));
    EXPECT_EQ(profile->GetSettings()->Cursor, 0);
    // Nothing is written until a save; the file itself is kept aside.
    EXPECT_FALSE(fs::exists(SettingsFile("Anna")));
    EXPECT_EQ(Read(SettingsFile("Anna").string() + ".bad"), full.substr(0, 30));
}

TEST_F(ProfileTest, VolumesFromTheFileAreRepaired) {
    struct Case {
        float music, sound;
        float wantMusic, wantSound;
    };
    const Case cases[] = {
        {std::nanf(""), 2.5f, 0.3f, 1.0f},
        {-1.0f, std::numeric_limits<float>::infinity(), 0.0f, 0.3f},
        {0.8f, 0.1f, 0.8f, 0.1f},
    };
    Write(LastPlayerFile(), "Anna");
    for (const Case& c : cases) {
        PUZZLE_PLAYER_PROFILE saved;
        saved.fMusicVolume = c.music;
        saved.fSoundVolume = c.sound;
        saved.TotalScore = 5;
        WriteSettings("Anna", saved);
        auto profile = Make();
        EXPECT_EQ(profile->GetSettings()->fMusicVolume, c.wantMusic) << c.music;
        EXPECT_EQ(profile->GetSettings()->fSoundVolume, c.wantSound) << c.sound;
        EXPECT_EQ(profile->GetSettings()->TotalScore, 5u);
    }
}

TEST_F(ProfileTest, UnreadableSettingsGiveDefaultsAndStay) {
    Write(LastPlayerFile(), "Anna");
    fs::create_directories(SettingsFile("Anna"));  // a folder where the file should be
    Write(SettingsFile("Anna") / "keep", "x");
    auto profile = Make();
    EXPECT_EQ(profile->GetSettings()->Cursor, 1);
    EXPECT_EQ(profile->GetSettings()->fMusicVolume, 0.3f);
    EXPECT_EQ(Read(SettingsFile("Anna") / "keep"), "x");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(profile->SaveSettings());  // reported, not pretended
    const std::string trace = testing::internal::GetCapturedStdout();
    EXPECT_EQ(trace.find("Saved "), std::string::npos) << trace;
}

}  // namespace
}  // namespace profiles_test
