// What a player keeps survives files the game cannot use: a lost or damaged
// "LC.pzl" never costs the default player its record, and a "set.bin" that
// cannot be read is told and kept aside before defaults replace it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/data_file_report.h"
#include "engine/unkept_file_report.h"
#include "players/profile.h"
#include "profiles_fixture.h"
#include "support/permissions_bind.h"
#include "support/stderr_capture.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

class KeptRecordsTest : public ProfilesTest {
protected:
    void SetUp() override {
        ProfilesTest::SetUp();
        VUZ::ForgetDataFileReportsForTests();
    }
    std::unique_ptr<GAME::PROFILE> Make() { return std::make_unique<GAME::PROFILE>(font.get()); }

    // A record far from the defaults, with the video mode the game runs in
    // now, so that a save of it writes the very same bytes.
    PUZZLE_PLAYER_PROFILE Played() {
        PUZZLE_PLAYER_PROFILE r;
        {
            auto fresh = Make();
            r = *fresh->GetSettings();
        }
        fs::remove_all(GameFolder() / "Player");
        fs::remove(LastPlayerFile());
        r.FastCollector = 1;
        r.Color = 0x11223344;
        for (int i = 0; i < GAME::TROPHY_COUNT; ++i) r.trofei[i] = static_cast<unsigned char>(i + 1);
        r.fMusicVolume = 0.75f;
        r.fSoundVolume = 0.5f;
        r.ShowHelp = 0;
        r.TotalTime = 98765;
        r.TotalPuzzles = 42;
        r.TotalScore = 123456;
        r.TotalPieces = 7777;
        return r;
    }
};

// "LC.pzl" missing or giving no player, beside the default player's own
// "set.bin": the default player plays with its own record, and the start and
// the first save leave that file byte for byte. A file that is there and
// gives no player is told once on standard error; a missing one is a first
// run and says nothing.
TEST_F(KeptRecordsTest, LastPlayerFileThatGivesNoPlayerKeepsTheDefaultPlayersRecord) {
    const PUZZLE_PLAYER_PROFILE played = Played();
    const std::string lastPlayer = LastPlayerFile().string();
    const std::string used = ": the player \"Player\" is used.\n";
    const std::string kept = ": the player \"Player\" is used; it is kept as " + lastPlayer + ".bad.\n";
    struct Case {
        const char* what;
        std::function<void()> make;  // "LC.pzl" as the case leaves it
        bool unreadable;             // read with root's pass over permissions given up
        std::string keptAside;       // what "LC.pzl.bad" holds afterwards, "" for none
        std::string told;            // the one line on standard error, "" for none
    };
    const Case cases[] = {
        {"missing", [] {}, false, "", ""},
        {"empty", [&] { Write(LastPlayerFile(), ""); }, false, "",
         "Warning: " + lastPlayer + " names no player that can be used (it is empty)" + used},
        {"random bytes", [&] { Write(LastPlayerFile(), std::string("\x9c\x01\x7f/\xff\x1b\x0d\x0a", 8)); }, false, "",
         "Warning: " + lastPlayer + " names no player that can be used (it holds 8 bytes that are no name)" +
             used},
        {"5000 bytes", [&] { Write(LastPlayerFile(), std::string(5000, 'P')); }, false, std::string(5000, 'P'),
         "Warning: " + lastPlayer + " cannot be read (larger than 4096 bytes)" + kept},
        {"..", [&] { Write(LastPlayerFile(), ".."); }, false, "",
         "Warning: " + lastPlayer + " names no player that can be used (\"..\")" + used},
        {"unreadable",
         [&] {
             Write(LastPlayerFile(), "Anna");
             fs::permissions(LastPlayerFile(), fs::perms::none);
         },
         true, "Anna", "Warning: " + lastPlayer + " cannot be read (Permission denied)" + kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings("Player", played);
        const std::string before = Read(SettingsFile("Player"));
        c.make();
        testsupport::StderrCapture captured;
        {
            std::unique_ptr<testsupport::PermissionsBind> bind;
            if (c.unreadable) bind = std::make_unique<testsupport::PermissionsBind>();
            auto profile = Make();
            EXPECT_STREQ(profile->GetPlayerName(), "Player");
            EXPECT_EQ(RecordBytes(*profile->GetSettings()), RecordBytes(played));
            EXPECT_TRUE(profile->SaveSettings());
        }
        const std::string told = captured.Take();
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(Read(SettingsFile("Player")), before);
        EXPECT_EQ(Read(LastPlayerFile()), "Player");
        // An "LC.pzl" the game could not read is kept, not written over.
        EXPECT_EQ(fs::exists(GameFolder() / "LC.pzl.bad"), !c.keptAside.empty());
        if (!c.keptAside.empty()) {
            fs::permissions(GameFolder() / "LC.pzl.bad", fs::perms::owner_all);
            EXPECT_EQ(Read(GameFolder() / "LC.pzl.bad"), c.keptAside);
        }
        fs::remove(GameFolder() / "LC.pzl.bad");
        fs::remove(LastPlayerFile());
        VUZ::ForgetDataFileReportsForTests();
    }
}

// A "set.bin" that cannot be read, or holds more than a record: the player
// starts with the defaults, is told once on standard error, and the file is
// kept aside, byte for byte, before the first save writes the new one.
TEST_F(KeptRecordsTest, SettingsFileThatIsNoRecordIsKeptAsideAndTold) {
    const PUZZLE_PLAYER_PROFILE played = Played();
    std::string random(5000, '\0');
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    const std::string oneMore = RecordBytes(played) + "x";
    struct Case {
        const char* what;
        std::string bytes;
        bool unreadable;
        std::string problem;
    };
    const Case cases[] = {
        {"5000 random bytes", random, false, "is no settings record (longer than a record of 76 bytes)"},
        {"one byte more than a record", oneMore, false, "is no settings record (longer than a record of 76 bytes)"},
        {"unreadable", RecordBytes(played), true, "cannot be read (Permission denied)"},
    };
    Write(LastPlayerFile(), "Anna");
    const std::string file = SettingsFile("Anna").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(SettingsFile("Anna"), c.bytes);
        if (c.unreadable) fs::permissions(SettingsFile("Anna"), fs::perms::none);
        testsupport::StderrCapture captured;
        {
            std::unique_ptr<testsupport::PermissionsBind> bind;
            if (c.unreadable) bind = std::make_unique<testsupport::PermissionsBind>();
            auto profile = Make();
            EXPECT_STREQ(profile->GetPlayerName(), "Anna");
            EXPECT_EQ(profile->GetSettings()->TotalScore, 0u);
            EXPECT_EQ(profile->GetSettings()->Cursor, 1);
            EXPECT_TRUE(profile->SaveSettings());
            EXPECT_TRUE(profile->SaveSettings());
        }
        EXPECT_EQ(captured.Take(), "Warning: " + file + " " + c.problem +
                                       ": the player \"Anna\" starts with default settings and scores; it is kept "
                                       "as " + file + ".bad.\n");
        fs::permissions(file + ".bad", fs::perms::owner_all);
        EXPECT_EQ(Read(file + ".bad"), c.bytes);
        EXPECT_EQ(ReadSettings("Anna").Cursor, 1);
        EXPECT_EQ(ReadSettings("Anna").TotalScore, 0u);
        fs::remove(file + ".bad");
        VUZ::ForgetDataFileReportsForTests();
    }
}

// An earlier file kept aside is never written over: the next one takes the
// next number.
TEST_F(KeptRecordsTest, AnEarlierKeptFileStays) {
    Write(LastPlayerFile(), "Anna");
    Write(SettingsFile("Anna").string() + ".bad", "first");
    Write(SettingsFile("Anna"), std::string(500, 'z'));
    auto profile = Make();
    EXPECT_EQ(Read(SettingsFile("Anna").string() + ".bad"), "first");
    EXPECT_EQ(Read(SettingsFile("Anna").string() + ".bad2"), std::string(500, 'z'));
}

// A "set.bin" shorter than a record (cut short, or from a crash) is read as
// far as it goes, the rest zero; it is told once on standard error and kept
// aside, byte for byte, before the first save writes the whole record.
TEST_F(KeptRecordsTest, ShortSettingsFileIsReadAsFarAsItGoesToldAndKeptAside) {
    PUZZLE_PLAYER_PROFILE played = Played();
    played.TotalScore = 0x0A0A0A;  // line feeds on disk, each with its 0D
    const std::string record = RecordBytes(played);
    struct Case {
        const char* what;
        size_t bytes;  // of the record that the file holds
    };
    const Case cases[] = {{"empty", 0}, {"30 bytes", 30}, {"up to the line feeds of the total", 62}, {"75 bytes", 75}};
    Write(LastPlayerFile(), "Anna");
    const std::string file = SettingsFile("Anna").string();
    // The video mode at the start of the record is the running one.
    constexpr size_t kAfterMode = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file cut after the bytes of the record it holds.
        WriteSettings("Anna", played);
        std::string onDisk = Read(SettingsFile("Anna"));
        size_t cut = 0;
        for (size_t i = 0; i < c.bytes; ++i) cut += record[i] == '\n' ? 2 : 1;
        onDisk.resize(cut);
        Write(SettingsFile("Anna"), onDisk);
        const size_t from = std::max(c.bytes, kAfterMode);
        testsupport::StderrCapture captured;
        {
            auto profile = Make();
            const std::string loaded = RecordBytes(*profile->GetSettings());
            // What the file holds is used (the video mode is the running one).
            EXPECT_EQ(loaded.substr(kAfterMode, from - kAfterMode), record.substr(kAfterMode, from - kAfterMode));
            EXPECT_EQ(loaded.substr(from), std::string(76 - from, '\0'));
            // Kept aside before anything replaces it.
            EXPECT_EQ(Read(file + ".bad"), onDisk);
            EXPECT_TRUE(profile->SaveSettings());
            EXPECT_TRUE(profile->SaveSettings());
            EXPECT_EQ(RecordBytes(ReadSettings("Anna")).substr(kAfterMode), loaded.substr(kAfterMode));
        }
        EXPECT_EQ(captured.Take(), "Warning: " + file + " is shorter than a settings record (it holds " +
                                       std::to_string(c.bytes) + " of 76 bytes): the player \"Anna\" goes on with "
                                       "what it holds and zero for the rest; it is kept as " + file + ".bad.\n");
        EXPECT_EQ(Read(file + ".bad"), onDisk);
        // The whole record written is read at the next start without a word.
        {
            testsupport::StderrCapture again;
            auto profile = Make();
            EXPECT_EQ(again.Take(), "");
        }
        EXPECT_FALSE(fs::exists(file + ".bad2"));
        fs::remove(file + ".bad");
        VUZ::ForgetDataFileReportsForTests();
    }
}

// A "set.bin" that cannot be taken whole and cannot be kept aside is never
// replaced: the saves leave it and say they did not keep anything, start-up
// says why, and the first save that leaves it says so once more. The rename
// aside fails because the folder is read only, or, in a folder the game can
// write, because every name it could take is taken already.
TEST_F(KeptRecordsTest, SettingsFileThatCannotBeKeptAsideIsNeverReplaced) {
    const PUZZLE_PLAYER_PROFILE played = Played();
    const std::string file = SettingsFile("Anna").string();
    enum Obstacle { READ_ONLY_FOLDER, EVERY_NAME_TAKEN };
    struct Case {
        const char* what;
        Obstacle obstacle;
        std::string bytes;     // "set.bin" as written
        bool unreadable;       // with no permissions at all
        std::string problem;   // as start-up tells it
        int err;               // why it cannot be moved aside
        uint32_t totalScore;   // in memory afterwards
    };
    const std::string whole = RecordBytes(played);
    const Case cases[] = {
        {"read-only folder, unreadable file", READ_ONLY_FOLDER, whole, true, "cannot be read (Permission denied)",
         EACCES, 0},
        {"every name taken, longer than a record", EVERY_NAME_TAKEN, whole + "x", false,
         "is no settings record (longer than a record of 76 bytes)", EEXIST, 0},
        {"every name taken, shorter than a record", EVERY_NAME_TAKEN, whole.substr(0, 70), false,
         "is shorter than a settings record (it holds 70 of 76 bytes)", EEXIST, played.TotalScore},
    };
    Write(LastPlayerFile(), "Anna");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(GameFolder() / "Anna");
        Write(SettingsFile("Anna"), c.bytes);
        if (c.obstacle == EVERY_NAME_TAKEN) {
            Write(file + ".bad", "");
            for (int n = 2; n < 1000; ++n) Write(file + ".bad" + std::to_string(n), "");
        }
        if (c.unreadable) fs::permissions(SettingsFile("Anna"), fs::perms::none);
        if (c.obstacle == READ_ONLY_FOLDER)
            fs::permissions(GameFolder() / "Anna", fs::perms::owner_read | fs::perms::owner_exec);
        testsupport::StderrCapture captured;
        {
            testsupport::PermissionsBind bind;
            auto profile = Make();
            EXPECT_EQ(profile->GetSettings()->TotalScore, c.totalScore);
            profile->GetSettings()->TotalScore = 5;
            EXPECT_FALSE(profile->SaveSettings());
            EXPECT_FALSE(profile->SaveSettings());
        }
        const std::string told = captured.Take();
        fs::permissions(GameFolder() / "Anna", fs::perms::owner_all);
        fs::permissions(SettingsFile("Anna"), fs::perms::owner_all);
        const std::string instead = c.totalScore != 0 ? "goes on with what it holds and zero for the rest"
                                                      : "starts with default settings and scores";
        const std::string why = std::string("it could not be moved aside: ") + std::strerror(c.err);
        EXPECT_EQ(told, "Warning: " + file + " " + c.problem + ": the player \"Anna\" " + instead +
                            "; it stays as it is (it cannot be moved aside: " + std::strerror(c.err) + ").\n" +
                            "Error: the settings and scores of player \"Anna\" will not be kept (" + file +
                            " is not written over: " + why + "); the game goes on.\n");
        EXPECT_EQ(Read(SettingsFile("Anna")), c.bytes);
        // Nothing was moved aside, and no earlier file written over.
        EXPECT_EQ(fs::exists(file + ".bad"), c.obstacle == EVERY_NAME_TAKEN);
        if (c.obstacle == EVERY_NAME_TAKEN) {
            EXPECT_EQ(Read(file + ".bad"), "");
        }
        VUZ::ForgetDataFileReportsForTests();
        VUZ::ForgetUnkeptFileReportsForTests();
    }
}

}  // namespace
}  // namespace profiles_test
