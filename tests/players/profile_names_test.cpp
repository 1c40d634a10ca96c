// What the profile tells of players: their scores for the leader board, the
// list of player folders, and the greeting with the current name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "players/profile.h"
#include "profiles_fixture.h"
#include "widgets/font.h"
#include "widgets/sprite.h"

namespace profiles_test {
namespace {

using GAME::PUZZLE_PLAYER_PROFILE;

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

}  // namespace
}  // namespace profiles_test
