// Choosing, adding and deleting players through the profile's dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "players/profile.h"
#include "players/profile_manager.h"
#include "profiles_fixture.h"
#include "support/permissions_bind.h"
#include "support/temp_folder.h"
#include "widgets/button_map4.h"
#include "widgets/list_box.h"
#include "widgets/name_entry_dialog.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;
// Enter accepts the name typed in the name entry and adds it to the list.
constexpr int kEnter = 13;

// Each test starts with Anna as last player (total 100, cursor 1) and Bob (total 200) on disk, and
// a profile that has loaded them.
class ProfileDialogTest : public ProfilesTest {
protected:
    void SetUp() override {
        ProfilesTest::SetUp();
        Write(LastPlayerFile(), "Anna");
        PUZZLE_PLAYER_PROFILE anna;
        anna.TotalScore = 100;
        anna.Cursor = 1;
        WriteSettings("Anna", anna);
        PUZZLE_PLAYER_PROFILE bob;
        bob.TotalScore = 200;
        WriteSettings("Bob", bob);
        // Built only after the files are written, so the profile starts on Anna with her record.
        profile = std::make_unique<GAME::PROFILE>(font.get());
    }
    void TearDown() override {
        // Destroyed first, so the profile goes before anything the base fixture tears down.
        profile.reset();
        ProfilesTest::TearDown();
    }
    // Null whenever no dialog is open, as after OK or Cancel.
    GAME::PAZZLE_PROFILE_MANAGER* Dialog() { return profile->GetManager(); }
    // The profile's codes of the two passes of a click.
    std::vector<int> Click(const JBUTTONMAP4& b) {
        std::vector<int> codes;
        // Each pass of ClickOn stores profile->Update()'s code, and the lambda's own 0 goes back
        // to ClickOn, so the vector holds both passes in order, such as {-6, -5} for OK.
        ClickOn(b, [&] {
            codes.push_back(profile->Update());
            return 0;
        });
        return codes;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        for (const JLISTBOX::ELEMENT* e : Dialog()->list->rows) out.push_back(e->text);
        return out;
    }
    // Clicks the row showing that name (the newest row is shown on top).
    void Select(const std::string& name) {
        const std::vector<std::string> rows = Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] != name) continue;
            const JLISTBOX* list = Dialog()->list;
            // Row i of n is drawn at slot n-1-i from the top: with rows Carl, Bob, Anna, Anna is
            // slot 0 and Carl slot 2, clicked 20 px into its row.
            const int shown = static_cast<int>(rows.size() - 1 - i);
            ClickAt(static_cast<int>(list->pos.x) + 20, static_cast<int>(list->pos.y) + shown * list->rowHeight + 20,
                    [&] { return profile->Update(); });
            // Fails the test at once if the click did not select that name.
            ASSERT_STREQ(Dialog()->GetCurString(), name.c_str());
            return;
        }
        FAIL() << "no row " << name;
    }
    void EnterName(const wchar_t* s) {
        // Add switches the dialog into name entry; each character then goes in as key 'A' carrying
        // that one character as its text.
        Click(*Dialog()->add);
        ASSERT_FALSE(Dialog()->InListMode());
        for (; *s; ++s) {
            const wchar_t one[2] = {*s, 0};
            Key('A', one, [&] { return profile->Update(); });
        }
        // Enter adds the typed name and returns the dialog to its list.
        Key(kEnter, nullptr, [&] { return profile->Update(); });
        ASSERT_TRUE(Dialog()->InListMode());
    }

    std::unique_ptr<GAME::PROFILE> profile;
};

TEST_F(ProfileDialogTest, DialogListsThePlayerFolders) {
    // A bare folder with no settings file is still listed as a player.
    fs::create_directories(GameFolder() / "Carl");
    // The lock file's place is never a player, even with a folder there.
    fs::remove(GameFolder() / ".lock");
    fs::create_directory(GameFolder() / ".lock");
    profile->AddProfile();
    ASSERT_NE(Dialog(), nullptr);
    // Shown newest on top: Anna, Bob, Carl; the last one added is selected.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Carl", "Bob", "Anna"}));
    EXPECT_STREQ(Dialog()->GetCurString(), "Anna");
    // Update keeps returning -6 while the dialog stays open.
    EXPECT_EQ(profile->Update(), -6);
    engine.ClearDraws();
    profile->Render();
    EXPECT_FALSE(engine.draws().empty());
}

TEST_F(ProfileDialogTest, DialogOpensOnTheCurrentPlayerWhereverItIsListed) {
    // Listed first, in the middle, last: a Delete click right after opening
    // always concerns the current player.
    fs::create_directories(GameFolder() / "Carl");
    // Each round makes that player current through OK, reopens to check the selection follows, and
    // cancels.
    for (const char* current : {"Carl", "Bob", "Anna"}) {
        SCOPED_TRACE(current);
        profile->AddProfile();
        Select(current);
        Click(*Dialog()->ok);
        ASSERT_STREQ(profile->GetPlayerName(), current);
        profile->AddProfile();
        EXPECT_STREQ(Dialog()->GetCurString(), current);
        Click(*Dialog()->cancel);
    }
    profile->AddProfile();
    Select("Bob");
    Click(*Dialog()->ok);
    profile->AddProfile();
    // Bob is current, so Delete right after opening removes Bob and leaves Anna and Carl.
    Click(*Dialog()->del);
    EXPECT_EQ(Players(), (std::vector<std::string>{"Anna", "Carl"}));
}

TEST_F(ProfileDialogTest, ChoosingAPlayerSwitchesRecordAndFile) {
    profile->AddProfile();
    Select("Bob");
    // First pass -6 with the dialog still open, second -5 once Bob is applied; the dialog is then
    // gone and Update is back to 0.
    EXPECT_EQ(Click(*Dialog()->ok), (std::vector<int>{-6, -5}));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_STREQ(profile->GetPlayerName(), "Bob");
    EXPECT_EQ(Read(LastPlayerFile()), "Bob");
    EXPECT_EQ(profile->GetSettings()->TotalScore, 200u);
    EXPECT_EQ(profile->Update(), 0);
}

TEST_F(ProfileDialogTest, CancelKeepsThePlayer) {
    profile->GetSettings()->TotalScore = 111;  // unsaved, and kept
    profile->AddProfile();
    Select("Bob");
    // Cancel yields 0 on its second pass and reloads nothing, so the unsaved 111 stays.
    EXPECT_EQ(Click(*Dialog()->cancel), (std::vector<int>{-6, 0}));
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_STREQ(profile->GetPlayerName(), "Anna");
    EXPECT_EQ(Read(LastPlayerFile()), "Anna");
    EXPECT_EQ(profile->GetSettings()->TotalScore, 111u);
}

TEST_F(ProfileDialogTest, NewNameGetsAFolderOnlyWhenChosen) {
    profile->AddProfile();
    EnterName(L"Zed");
    EXPECT_STREQ(Dialog()->GetCurString(), "Zed");
    // Cancelled after the name was entered: the name exists only as a row, with no folder, and
    // reopening lists folders again without it.
    Click(*Dialog()->cancel);
    EXPECT_FALSE(fs::exists(GameFolder() / "Zed"));
    profile->AddProfile();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bob", "Anna"}));

    EnterName(L"Zed");
    // OK on a new name creates its folder and writes a default record straight away, as
    // ReadSettings shows.
    EXPECT_EQ(Click(*Dialog()->ok), (std::vector<int>{-6, -5}));
    EXPECT_STREQ(profile->GetPlayerName(), "Zed");
    EXPECT_EQ(Read(LastPlayerFile()), "Zed");
    const PUZZLE_PLAYER_PROFILE zed = ReadSettings("Zed");  // defaults, written at once
    EXPECT_EQ(zed.Cursor, 1);
    EXPECT_EQ(zed.fMusicVolume, 0.3f);
    EXPECT_EQ(profile->GetSettings()->TotalScore, 0u);
}

TEST_F(ProfileDialogTest, DeletingRemovesTheFolderButFollowsNoLink) {
    const fs::path outside = testsupport::CurrentTestFolder() / "outside";
    Write(outside / "precious", "keep me");
    Write(GameFolder() / "Bob" / "saves" / "1.xml", "<a/>");
    // Bob's folder holds a real file plus a link to a folder and a link to a file, both leading
    // outside the game folder.
    fs::create_directory_symlink(outside, GameFolder() / "Bob" / "link");
    fs::create_symlink(outside / "precious", GameFolder() / "Bob" / "file_link");

    profile->AddProfile();
    Select("Bob");
    EXPECT_EQ(Click(*Dialog()->del), (std::vector<int>{-6, -5}));
    // symlink_status looks at the path itself, so this holds only if no entry, link or folder,
    // remains.
    EXPECT_FALSE(fs::exists(fs::symlink_status(GameFolder() / "Bob")));
    EXPECT_EQ(Read(outside / "precious"), "keep me");
    // The dialog stays open with the next name, which becomes current.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsOpen());
    EXPECT_EQ(Rows(), std::vector<std::string>{"Anna"});
    EXPECT_STREQ(profile->GetPlayerName(), "Anna");
    EXPECT_EQ(Read(LastPlayerFile()), "Anna");
    // Anna's stored total of 100 is loaded as the new current record.
    EXPECT_EQ(profile->GetSettings()->TotalScore, 100u);
    EXPECT_EQ(profile->Update(), -6);
}

// A player folder that is a link (the player keeps it on another disk) is
// that player's folder: listed, chosen, read and written through the link.
// Deleting the player removes the link, never what it leads to.
TEST_F(ProfileDialogTest, LinkedPlayerFolderIsUsedAndDeletingRemovesOnlyTheLink) {
    const fs::path elsewhere = testsupport::CurrentTestFolder() / "elsewhere";
    PUZZLE_PLAYER_PROFILE eve;
    eve.TotalScore = 999;
    Write(elsewhere / "set.bin", RecordBytes(eve));
    Write(elsewhere / "notes", "mine");
    // Eve's entry in the game folder is only a link to a folder elsewhere.
    fs::create_directory_symlink(elsewhere, GameFolder() / "Eve");

    profile->AddProfile();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Eve", "Bob", "Anna"}));
    // The score is read from set.bin through the link without choosing Eve.
    EXPECT_EQ(profile->GetScore4Player("Eve"), 999);
    Select("Eve");
    EXPECT_EQ(Click(*Dialog()->ok), (std::vector<int>{-6, -5}));
    EXPECT_STREQ(profile->GetPlayerName(), "Eve");
    EXPECT_EQ(Read(LastPlayerFile()), "Eve");
    EXPECT_EQ(profile->GetSettings()->TotalScore, 999u);
    profile->GetSettings()->TotalScore = 1000;
    ASSERT_TRUE(profile->SaveSettings());
    // Saving wrote through the link: Eve's entry is still a link, not replaced by a folder.
    EXPECT_TRUE(fs::is_symlink(GameFolder() / "Eve"));
    EXPECT_EQ(ReadSettings("Eve").TotalScore, 1000u);  // through the link, in "elsewhere"

    profile->AddProfile();
    Select("Eve");
    EXPECT_EQ(Click(*Dialog()->del), (std::vector<int>{-6, -5}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(GameFolder() / "Eve")));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bob", "Anna"}));
    EXPECT_NE(std::string(profile->GetPlayerName()), "Eve");
    // Files in the link's target survive the delete.
    EXPECT_EQ(Read(elsewhere / "notes"), "mine");
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "set.bin"));
}

TEST_F(ProfileDialogTest, FolderThatCannotGoKeepsThePlayer) {
    Write(GameFolder() / "Bob" / "locked" / "file", "x");
    // Read and execute only, so the file inside cannot be unlinked and Bob's folder cannot be
    // fully removed.
    fs::permissions(GameFolder() / "Bob" / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    profile->AddProfile();
    Select("Bob");
    {
        const testsupport::PermissionsBind bind;  // also for root
        // Both passes return -6: the delete failed, the dialog stays open and no player is
        // switched.
        EXPECT_EQ(Click(*Dialog()->del), (std::vector<int>{-6, -6}));
    }
    EXPECT_TRUE(fs::exists(GameFolder() / "Bob" / "locked" / "file"));
    // Write access is given back so the folder can be removed after the test.
    fs::permissions(GameFolder() / "Bob" / "locked", fs::perms::owner_all);
    // Anna stays current and both rows stay listed.
    EXPECT_STREQ(profile->GetPlayerName(), "Anna");
    EXPECT_EQ(Read(LastPlayerFile()), "Anna");
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(ProfileDialogTest, DeletingTheOnlyPlayerBringsBackTheDefault) {
    profile->AddProfile();
    Select("Bob");
    Click(*Dialog()->del);
    ASSERT_EQ(Rows(), std::vector<std::string>{"Anna"});
    // Deleting the last player creates the default player Player, with a folder and a default
    // record, and makes it current.
    EXPECT_EQ(Click(*Dialog()->del), (std::vector<int>{-6, -5}));
    EXPECT_EQ(Rows(), std::vector<std::string>{"Player"});
    EXPECT_STREQ(profile->GetPlayerName(), "Player");
    EXPECT_EQ(Read(LastPlayerFile()), "Player");
    EXPECT_EQ(Players(), std::vector<std::string>{"Player"});
    EXPECT_EQ(ReadSettings("Player").Cursor, 1);
    EXPECT_EQ(profile->GetSettings()->TotalScore, 0u);
}

TEST_F(ProfileDialogTest, OkOrDeleteWithoutAnyPlayerIsIgnored) {
    // Both player folders go before the dialog opens, so its list is empty and nothing is
    // selected.
    fs::remove_all(GameFolder() / "Anna");
    fs::remove_all(GameFolder() / "Bob");
    profile->AddProfile();
    ASSERT_EQ(Dialog()->GetCurString(), nullptr);
    EXPECT_EQ(Click(*Dialog()->ok), (std::vector<int>{-6, -6}));
    EXPECT_EQ(Click(*Dialog()->del), (std::vector<int>{-6, -6}));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->IsOpen());
    EXPECT_TRUE(Players().empty());
    // The last player file still names Anna, although her folder is gone.
    EXPECT_EQ(Read(LastPlayerFile()), "Anna");
}

TEST_F(ProfileDialogTest, ResetLaysTheOpenDialogOut) {
    profile->Reset(100, 100);  // nothing open: nothing happens
    profile->AddProfile();
    engine.game()->centre = JST::iPOINT(700, 450);
    // Reset places the open dialog's window on the game's centre, here 700, 450.
    profile->Reset(1400, 900);
    EXPECT_FLOAT_EQ(Dialog()->window->pos.x, 700.0f);
    EXPECT_FLOAT_EQ(Dialog()->window->pos.y, 450.0f);
}

}  // namespace
}  // namespace profiles_test
