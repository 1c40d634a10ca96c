// Player profiles at start: the first run, "LC.pzl" naming the current
// player, and the player's folder where it is missing or cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/resource_values.h"
#include "engine/data_file_report.h"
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

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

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
// Standard error names the player as "LC.pzl" has it, in any script, with
// what stands in the place of its folder; a name that does not print is
// given as a count of bytes.
TEST_F(ProfileTest, LastPlayerThatCannotBeAFolderGivesTheDefaultPlayer) {
    const fs::path outside = testsupport::CurrentTestFolder() / "outside";
    PUZZLE_PLAYER_PROFILE elsewhere;
    elsewhere.TotalScore = 999;
    Write(outside / "set.bin", RecordBytes(elsewhere));
    Write(outside / "file", "a file");
    const auto file = [this](const fs::path& p) { Write(p, "not a folder"); };
    const auto dangling = [&](const fs::path& p) { fs::create_symlink(outside / "gone", p); };
    const auto toAFile = [&](const fs::path& p) { fs::create_symlink(outside / "file", p); };
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> place;  // what stands at the name
        std::string told;                            // what the warning says of the name
    };
    const Case cases[] = {
        {"line break, no folder", "Anna\n", nullptr, "it holds 5 bytes that are no name"},
        {"tab", "An\tna", nullptr, "it holds 5 bytes that are no name"},
        {"escape", "\x1b[31mred", nullptr, "it holds 8 bytes that are no name"},
        {"delete", "Anna\x7f", nullptr, "it holds 5 bytes that are no name"},
        {"C1 control", "Anna\xc2\x85", nullptr, "it holds 6 bytes that are no name"},
        {"300 bytes", std::string(300, 'a'), nullptr, "it holds 300 bytes that are no name"},
        {"a file", "Bob", file, "\"Bob\": a file stands in the place of its folder"},
        {"a dangling link", "Ghost", dangling,
         "\"Ghost\": a link that leads nowhere stands in the place of its folder"},
        {"a link to a file", "Link", toAFile,
         "\"Link\": a link that leads to no folder stands in the place of its folder"},
        {"a Cyrillic name, a file", "Игрок", file, "\"Игрок\": a file stands in the place of its folder"},
        {"a Cyrillic name, a dangling link", "Игрок", dangling,
         "\"Игрок\": a link that leads nowhere stands in the place of its folder"},
        {"a Chinese name, a file", "玩家", file, "\"玩家\": a file stands in the place of its folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VUZ::ForgetDataFileReportsForTests();
        Write(LastPlayerFile(), c.name);
        if (c.place) c.place(GameFolder() / c.name);
        testsupport::StderrCapture captured;
        auto profile = Make();
        EXPECT_EQ(captured.Take(), "Warning: " + LastPlayerFile().string() + " names no player that can be used (" +
                                       c.told + "): the player \"Player\" is used.\n");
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

// The default player named in another script ("Игрок"), named by "LC.pzl"
// too, with a file or a dangling link in the place of its folder: standard
// error names that player as it is and says what stands there, then that
// nothing of the player is kept.
TEST_F(ProfileTest, DefaultPlayerInAnotherScriptWhosePlaceIsNoFolderIsNamedWithTheReason) {
    const fs::path outside = testsupport::CurrentTestFolder() / "outside";
    testsupport::SavedValues saved;
    saved.Set(chTEXT_DEFAULT_NAME, "Игрок");
    const struct Case {
        const char* what;
        bool link;
        const char* stands;
    } cases[] = {
        {"a file", false, "a file"},
        {"a dangling link", true, "a link that leads nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VUZ::ForgetDataFileReportsForTests();
        const fs::path place = GameFolder() / "Игрок";
        if (c.link) fs::create_directory_symlink(outside / "gone", place);
        else Write(place, "x");
        Write(LastPlayerFile(), "Игрок");
        testsupport::StderrCapture captured;
        auto profile = Make();
        EXPECT_EQ(captured.Take(),
                  "Warning: " + LastPlayerFile().string() + " names no player that can be used (\"Игрок\": " +
                      c.stands + " stands in the place of its folder): the player \"Игрок\" is used.\n" +
                      "Warning: the folder " + place.string() +
                      "/ cannot be made or written: settings, players and saved games will not be kept.\n");
        EXPECT_STREQ(profile->GetPlayerName(), "Игрок");
        profile.reset();
        fs::remove(place);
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

// The player's folder deleted while the game runs, alone or with the folders
// around it: the next save of the record, or of anything else kept there (a
// saved game), makes them again, as a first start does, and writes the
// record there without a word.
TEST_F(ProfileTest, FolderDeletedDuringPlayIsMadeAgainAtTheSave) {
    Write(LastPlayerFile(), "Anna");
    PUZZLE_PLAYER_PROFILE saved;
    saved.TotalScore = 77;
    WriteSettings("Anna", saved);
    const fs::path company = GameFolder().parent_path().parent_path();
    const struct Way {
        const char* name;
        bool (GAME::PROFILE::*save)();
    } ways[] = {{"the record saved", &GAME::PROFILE::SaveSettings},
                {"a saved game to write", &GAME::PROFILE::MakePlayerDirAgain}};
    for (const Way& way : ways) {
        for (const fs::path& gone : {GameFolder() / "Anna", GameFolder(), company}) {
            SCOPED_TRACE(std::string(way.name) + ", gone: " + gone.string());
            auto profile = Make();
            ASSERT_EQ(profile->GetSettings()->TotalScore, 77u);
            profile->GetSettings()->TotalScore = 78;
            EXPECT_TRUE(profile->MakePlayerDirAgain());
            EXPECT_EQ(ReadSettings("Anna").TotalScore, 77u) << "a folder that is there is left as it is";
            fs::remove_all(gone);
            testsupport::StderrCapture captured;
            EXPECT_TRUE(((*profile).*way.save)());
            EXPECT_EQ(captured.Take(), "");
            EXPECT_TRUE(fs::is_directory(GameFolder() / "Anna"));
            EXPECT_EQ(ReadSettings("Anna").TotalScore, 78u);
            WriteSettings("Anna", saved);
            Write(LastPlayerFile(), "Anna");
        }
    }
}

}  // namespace
}  // namespace profiles_test
