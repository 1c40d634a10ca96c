// Player profiles: first run, "LC.pzl", loading and saving "set.bin", the
// running video mode, scores of other players and the greeting.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "platform/fs.h"
#include "players/profile.h"
#include "players/profile_manager.h"
#include "profiles_fixture.h"
#include "support/child_process.h"
#include "support/permissions_bind.h"
#include "support/stderr_capture.h"
#include "support/temp_folder.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

class ProfileTest : public ProfilesTest {
protected:
    using ProfilesTest::ProfilesTest;
    std::unique_ptr<GAME::PROFILE> Make() { return std::make_unique<GAME::PROFILE>(font.get()); }
    std::string GameXml() { return Read(GameFolder() / "game.xml"); }
};

TEST_F(ProfileTest, FirstRunMakesTheDefaultPlayer) {
    ASSERT_TRUE(fs::is_directory(GameFolder()));
    ASSERT_FALSE(fs::exists(LastPlayerFile()));
    auto profile = Make();

    EXPECT_EQ(Read(LastPlayerFile()), "Player");
    EXPECT_EQ(Players(), std::vector<std::string>{"Player"});
    EXPECT_TRUE(fs::is_empty(GameFolder() / "Player"));  // "set.bin" waits for the first save
    EXPECT_EQ(profile->GetManager(), nullptr);
    EXPECT_STREQ(profile->GetPlayerName(), "Player");
    EXPECT_EQ(profile->GetPlayerDir(), (GameFolder() / "Player").string() + "/");

    ASSERT_TRUE(profile->SaveSettings());
    const std::string disk = Read(SettingsFile("Player"));
    EXPECT_EQ(disk.size(), 76u);
    const PUZZLE_PLAYER_PROFILE r = ReadSettings("Player");
    EXPECT_EQ(r.Cursor, 1);
    EXPECT_EQ(r.ShowHelp, 1);
    EXPECT_EQ(r.FastCollector, 0);
    EXPECT_EQ(r.fMusicVolume, 0.3f);
    EXPECT_EQ(r.fSoundVolume, 0.3f);
    EXPECT_EQ(static_cast<uint32_t>(r.Color), 0xFFFFFFFFu);
    for (int i = 0; i < GAME::TROPHY_COUNT; ++i) EXPECT_EQ(r.trofei[i], 0) << i;
    EXPECT_EQ(r.TotalTime, 0);
    EXPECT_EQ(r.TotalPuzzles, 0);
    EXPECT_EQ(r.TotalScore, 0u);
    EXPECT_EQ(r.TotalPieces, 0u);
}

TEST_F(ProfileTest, MissingGameFolderIsMadeAndTheDialogOpens) {
    const fs::path company = testsupport::CurrentTestFolder() / "co";
    const fs::path game = company / "game";
    GAME::PROFILE profile(font.get(), {company.string(), game.string()});

    EXPECT_TRUE(fs::is_directory(game / "Player"));
    EXPECT_EQ(Read(game / "LC.pzl"), "Player");
    ASSERT_NE(profile.GetManager(), nullptr);
    ASSERT_NE(profile.GetManager()->GetCurString(), nullptr);
    EXPECT_STREQ(profile.GetManager()->GetCurString(), "Player");
    EXPECT_EQ(profile.Update(), -6);
    EXPECT_EQ(std::string(profile.GetProfileDir()), company.string() + "/");
    EXPECT_EQ(std::string(profile.GetGameProfileDir()), game.string() + "/");
    // Nothing was written into the game object's own folder.
    EXPECT_FALSE(fs::exists(LastPlayerFile()));
}

TEST_F(ProfileTest, LastPlayerFileNamesTheCurrentPlayer) {
    PUZZLE_PLAYER_PROFILE saved = PatternRecord();
    saved.TotalScore = 1234;
    Write(LastPlayerFile(), "Anna");
    WriteSettings("Anna", saved);
    WriteSettings("Bob", PUZZLE_PLAYER_PROFILE());
    auto profile = Make();

    EXPECT_STREQ(profile->GetPlayerName(), "Anna");
    EXPECT_EQ(profile->GetSettings()->TotalScore, 1234u);
    EXPECT_EQ(Read(LastPlayerFile()), "Anna");
}

TEST_F(ProfileTest, LineBreakInLastPlayerFileNamesAnotherPlayer) {
    Write(LastPlayerFile(), "Anna\n");
    PUZZLE_PLAYER_PROFILE saved;
    saved.TotalScore = 55;
    WriteSettings("Anna", saved);
    PUZZLE_PLAYER_PROFILE other;
    other.TotalScore = 66;
    WriteSettings("Anna\n", other);
    auto profile = Make();

    // The line break is part of the name of an existing player folder.
    EXPECT_STREQ(profile->GetPlayerName(), "Anna\n");
    EXPECT_EQ(profile->GetSettings()->TotalScore, 66u);
}

// "LC.pzl" naming what cannot be a player folder (none stands there and none
// can be made of that name, or something else stands in its place): the
// default player, as for a missing "LC.pzl"; nothing is made of the name.
TEST_F(ProfileTest, LastPlayerThatCannotBeAFolderGivesTheDefaultPlayer) {
    const fs::path outside = testsupport::CurrentTestFolder() / "outside";
    PUZZLE_PLAYER_PROFILE elsewhere;
    elsewhere.TotalScore = 999;
    Write(outside / "set.bin", RecordBytes(elsewhere));
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> place;  // what stands at the name
    };
    const Case cases[] = {
        {"line break, no folder", "Anna\n", nullptr},
        {"tab", "An\tna", nullptr},
        {"escape", "\x1b[31mred", nullptr},
        {"delete", "Anna\x7f", nullptr},
        {"C1 control", "Anna\xc2\x85", nullptr},
        {"300 bytes", std::string(300, 'a'), nullptr},
        {"a file", "Bob", [this](const fs::path& p) { Write(p, "not a folder"); }},
        {"a dangling link", "Ghost", [&](const fs::path& p) { fs::create_symlink(outside / "gone", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(LastPlayerFile(), c.name);
        if (c.place) c.place(GameFolder() / c.name);
        auto profile = Make();
        EXPECT_STREQ(profile->GetPlayerName(), "Player");
        EXPECT_EQ(Read(LastPlayerFile()), "Player");
        EXPECT_EQ(profile->GetSettings()->TotalScore, 0u);
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(GameFolder() / "Player")));
        ASSERT_TRUE(profile->SaveSettings());
        EXPECT_EQ(ReadSettings("Player").TotalScore, 0u);
        EXPECT_EQ(Read(outside / "set.bin"), RecordBytes(elsewhere));
        EXPECT_FALSE(fs::exists(outside / "gone"));
        std::error_code ec;
        if (!c.place) {
            EXPECT_FALSE(fs::exists(GameFolder() / c.name, ec));
        }
        if (c.place) fs::remove(GameFolder() / c.name);
        fs::remove_all(GameFolder() / "Player");
    }
}

TEST_F(ProfileTest, NameEndsAtTheFirstZeroByte) {
    Write(LastPlayerFile(), std::string("Bob\0junk", 8));
    auto profile = Make();
    EXPECT_STREQ(profile->GetPlayerName(), "Bob");
    EXPECT_TRUE(fs::is_directory(GameFolder() / "Bob"));
}

TEST_F(ProfileTest, UnsafeLastPlayerNamesCountAsMissing) {
    // A record one level up, where ".." would lead.
    PUZZLE_PLAYER_PROFILE outside;
    outside.TotalScore = 999;
    Write(GameFolder().parent_path().parent_path() / "set.bin", RecordBytes(outside));

    const std::string names[] = {"", ".", "..", "../outside", "a/b", "x\\y", "/tmp", std::string("\0abc", 4)};
    for (const std::string& bad : names) {
        SCOPED_TRACE(bad);
        Write(LastPlayerFile(), bad);
        auto profile = Make();
        EXPECT_STREQ(profile->GetPlayerName(), "Player");
        EXPECT_EQ(Read(LastPlayerFile()), "Player");
        EXPECT_EQ(profile->GetSettings()->TotalScore, 0u);
        EXPECT_EQ(Players(), std::vector<std::string>{"Player"});
        EXPECT_FALSE(fs::exists(GameFolder().parent_path().parent_path() / "outside"));
        EXPECT_FALSE(fs::exists(GameFolder() / "a"));
        fs::remove_all(GameFolder() / "Player");
    }
}

TEST_F(ProfileTest, UnsafeConfiguredDefaultNameIsReplaced) {
    for (const char* bad : {"", ".", "..", "../evil", "a\\b"}) {
        SCOPED_TRACE(bad);
        chTEXT_DEFAULT_NAME = bad;
        fs::remove(LastPlayerFile());
        auto profile = Make();
        const std::string name = profile->GetPlayerName();
        EXPECT_NE(name, bad);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
        EXPECT_EQ(Read(LastPlayerFile()), name);
        EXPECT_EQ(Players(), std::vector<std::string>{name});
        EXPECT_FALSE(fs::exists(GameFolder().parent_path().parent_path() / "evil"));
    }
}

// Something that is no folder, and where none can be made, in the default
// player's place: the game plays with the default record and reads or writes
// nothing there.
TEST_F(ProfileTest, DefaultPlayerPlaceThatIsNoFolderIsNotUsed) {
    const fs::path outside = testsupport::CurrentTestFolder() / "outside";
    PUZZLE_PLAYER_PROFILE elsewhere;
    elsewhere.TotalScore = 999;
    for (const char* what : {"dangling link", "file"}) {
        SCOPED_TRACE(what);
        Write(outside / "set.bin", RecordBytes(elsewhere));
        if (what == std::string("dangling link")) fs::create_directory_symlink(outside / "gone", GameFolder() / "Player");
        else Write(GameFolder() / "Player", "x");
        testsupport::StderrCapture captured;
        auto profile = Make();
        EXPECT_NE(captured.Take().find("cannot be made or written"), std::string::npos);
        EXPECT_STREQ(profile->GetPlayerName(), "Player");
        EXPECT_EQ(profile->GetSettings()->TotalScore, 0u);
        EXPECT_EQ(profile->GetSettings()->Cursor, 1);
        profile->GetSettings()->TotalScore = 5;
        EXPECT_FALSE(profile->SaveSettings());
        EXPECT_EQ(Read(outside / "set.bin"), RecordBytes(elsewhere));
        EXPECT_EQ(std::distance(fs::directory_iterator(outside), {}), 1);
        profile.reset();
        fs::remove(GameFolder() / "Player");
        fs::remove(LastPlayerFile());
        platform::ClearFencesForTests();
    }
}

// The game folder read only: start-up says what is really not kept and that
// no lock could be taken. With the player's own folder writable, its settings
// are written and nobody is told they are not; with that folder read only as
// well, the player is told. Run in a child process that gives up root's pass
// over permissions, so that the folder binds whoever runs the test.
TEST_F(ProfileTest, ReadOnlyGameFolderTellsWhatIsNotKept) {
    for (const bool playerWritable : {true, false}) {
        SCOPED_TRACE(playerWritable ? "player folder writable" : "player folder read only");
        Write(LastPlayerFile(), "Anna");
        WriteSettings("Anna", PatternRecord());
        const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec;
        if (!playerWritable) fs::permissions(GameFolder() / "Anna", readOnly);
        // The running game's lock file goes: a new one cannot be made.
        fs::remove(GameFolder() / ".lock");
        fs::permissions(GameFolder(), readOnly);
        testsupport::StderrCapture captured;
        const testsupport::ChildEnd end = testsupport::RunInChild([&] {
            if (!testsupport::GiveUpPermissionOverride()) return 2;
            // A fresh game in the child; the fixture's one is set aside, not
            // ended: its threads are not in a fork.
            static VUZ::ST_GAME* const fixtureGame = std::exchange(VUZ::JGAMENAME, nullptr);
            (void)fixtureGame;
            engine.Restart();
            auto profile = Make();
            if (std::string(profile->GetPlayerName()) != "Anna") return 3;
            profile->GetSettings()->TotalScore = 4321;
            const bool saved = profile->SaveSettings();
            return saved == playerWritable ? 0 : 4;
        });
        const std::string err = captured.Take();
        fs::permissions(GameFolder(), fs::perms::owner_all);
        fs::permissions(GameFolder() / "Anna", fs::perms::owner_all);
        ASSERT_EQ(end.signal, 0) << end << "\n" << err;
        EXPECT_EQ(end.exitCode, 0) << end << "\n" << err;
        EXPECT_EQ(ReadSettings("Anna").TotalScore, playerWritable ? 4321u : PatternRecord().TotalScore);
        EXPECT_NE(err.find("Warning: cannot lock " + (GameFolder() / ".lock").string()), std::string::npos) << err;
        EXPECT_NE(err.find("a second copy of the game would not be stopped"), std::string::npos) << err;
        EXPECT_NE(err.find("Warning: the folder " + GameFolder().string() +
                           " cannot be written: new players, the choice of player and the display mode "
                           "will not be kept.\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(err.find("saved games will not be kept"), std::string::npos) << err;
        EXPECT_EQ(err.find("Warning: the folder " + (GameFolder() / "Anna/").string() +
                           " cannot be made or written: the settings and saved games of this player "
                           "will not be kept.\n") != std::string::npos,
                  !playerWritable)
            << err;
    }
}

// "LC.pzl" holds one name: a file longer than any name counts as unreadable,
// whatever its start says.
TEST_F(ProfileTest, OversizedLastPlayerFileGivesTheDefaultPlayer) {
    WriteSettings("Anna", PatternRecord());
    Write(LastPlayerFile(), std::string("Anna\0", 5) + std::string(platform::kMaxNameFileBytes, 'x'));
    auto profile = Make();
    EXPECT_STREQ(profile->GetPlayerName(), "Player");
    EXPECT_EQ(Read(LastPlayerFile()), "Player");
}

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

TEST_F(ProfileTest, PlayerWhoseFolderIsGoneGetsANewOne) {
    Write(LastPlayerFile(), "Ghost");
    testsupport::StderrCapture stderrCapture;
    auto profile = Make();
    // The defaults cannot be written before the folder is made again, but the
    // next save keeps them: nothing is lost, and the player is told nothing.
    EXPECT_EQ(stderrCapture.Take(), "");
    EXPECT_STREQ(profile->GetPlayerName(), "Ghost");
    EXPECT_TRUE(fs::is_directory(GameFolder() / "Ghost"));
    EXPECT_EQ(profile->GetSettings()->Cursor, 1);
    EXPECT_EQ(profile->GetSettings()->fMusicVolume, 0.3f);
    EXPECT_TRUE(profile->SaveSettings());
    EXPECT_EQ(ReadSettings("Ghost").Cursor, 1);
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
    // Nothing is written back until a save.
    EXPECT_EQ(Read(SettingsFile("Anna")), full.substr(0, 30));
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
        EXPECT_EQ(engine.game()->screenRes, engine.game()->resX * engine.game()->resY);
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

TEST_F(ProfileTest, ScoresOfPlayers) {
    Write(LastPlayerFile(), "Anna");
    PUZZLE_PLAYER_PROFILE anna;
    anna.TotalScore = 100;
    WriteSettings("Anna", anna);
    PUZZLE_PLAYER_PROFILE bob;
    bob.TotalScore = 0x0A0A;  // line feeds on disk
    WriteSettings("Bob", bob);
    fs::create_directories(GameFolder() / "Carl");
    auto profile = Make();
    profile->GetSettings()->TotalScore = 150;  // newer than the file

    EXPECT_EQ(profile->GetScore4Player("Anna"), 150);
    EXPECT_EQ(profile->GetScore4Player("Bob"), 0x0A0A);
    EXPECT_EQ(profile->GetScore4Player("Carl"), -1);
    EXPECT_EQ(profile->GetScore4Player("Nobody"), -1);
    EXPECT_EQ(profile->GetScore4Player(nullptr), -1);
    EXPECT_EQ(profile->GetScore4Player(".."), -1);

    // The current player without any file is still listed from memory.
    fs::remove(SettingsFile("Anna"));
    EXPECT_EQ(profile->GetScore4Player("Anna"), 150);

    // Totals are unsigned: the largest is a score, not "no settings file".
    PUZZLE_PLAYER_PROFILE dora;
    dora.TotalScore = 0xFFFFFFFFu;
    WriteSettings("Dora", dora);
    EXPECT_EQ(profile->GetScore4Player("Dora"), 4294967295LL);
    profile->GetSettings()->TotalScore = 0x80000000u;
    EXPECT_EQ(profile->GetScore4Player("Anna"), 2147483648LL);
}

TEST_F(ProfileTest, NamesListsPlayerFoldersOnly) {
    Write(LastPlayerFile(), "Bob");
    fs::create_directories(GameFolder() / "Anna");
    fs::create_directories(GameFolder() / "Carl");
    auto profile = Make();
    std::vector<std::string> names;
    for (auto* n = profile->GetNames(); n; n = n->next) names.push_back(n->name);
    // Files ("LC.pzl", "game.xml") are no players; the list runs in reverse order.
    EXPECT_EQ(names, (std::vector<std::string>{"Carl", "Bob", "Anna"}));
    EXPECT_TRUE(profile->CheckName("Carl"));
    EXPECT_TRUE(profile->CheckName("LC.pzl"));
    EXPECT_FALSE(profile->CheckName("Dora"));
    ASSERT_TRUE(profile->LoadProfileList());
    int entries = 0;
    for (auto* n = profile->GetNames(); n; n = n->next) ++entries;
    EXPECT_EQ(entries, 3);
}

TEST_F(ProfileTest, GreetingDrawsTheNameAsAnArgument) {
    Write(LastPlayerFile(), "%s%n");
    auto profile = Make();
    ASSERT_STREQ(profile->GetPlayerName(), "%s%n");
    engine.ClearDraws();
    profile->RenderName(500, 100);
    int glyphs = 0;
    float left = 1e9f, right = -1e9f, top = 1e9f;
    for (const auto& d : engine.draws()) {
        if (d.texture != font->page->GetTexture()) continue;
        ++glyphs;
        left = std::min(left, d.vertices[0].x);
        right = std::max(right, d.vertices[2].x);
        top = std::min(top, d.vertices[0].y);
    }
    EXPECT_EQ(glyphs, static_cast<int>(std::strlen("Hello, %s%n!")));
    EXPECT_NEAR((left + right) / 2.0f, 500.0f, 10.0f);  // centred on x
    EXPECT_NEAR(top, 80.0f - 10.0f, 1.0f);              // centred on y * 0.8
    EXPECT_EQ(font->align, 1);

    GAME::PROFILE noFont(nullptr);
    engine.ClearDraws();
    testing::internal::CaptureStdout();
    noFont.RenderName(500, 100);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("NO FONT IN PROFILE"), std::string::npos);
    EXPECT_TRUE(engine.draws().empty());
}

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
