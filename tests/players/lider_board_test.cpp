// The leader board: order by score with ties in insertion order, who is
// listed, scrolling past five rows with the top-three underlays, closing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/file_system.h"
#include "players/lider_board.h"
#include "players/lider_board_fill.h"
#include "players/player_profile.h"
#include "players/profile.h"
#include "players/screens_shared.h"
#include "screens_fixture.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider_vertical.h"

namespace screens_test {
namespace {

// One ordering case, holding the entries in the order they are added and the names expected from
// the top.
struct OrderCase {
    const char* name;
    std::vector<GAME::LIDER_OPT> added;   // in order of adding
    std::vector<std::string> expected;    // names, top first
};

// Together these require a stable descending order. Equal scores keep the order they were added
// in, even when a higher score is added between them, and negative scores sort below zero.
const OrderCase kOrderCases[] = {
    {"SixWithATie",
     {{"a", 50}, {"b", 40}, {"c", 40}, {"d", 30}, {"e", 20}, {"f", 10}},
     {"a", "b", "c", "d", "e", "f"}},
    {"AscendingInput", {{"a", 1}, {"b", 2}, {"c", 3}}, {"c", "b", "a"}},
    {"NewEqualScoreGoesAfter", {{"a", 40}, {"b", 10}, {"c", 40}}, {"a", "c", "b"}},
    {"AllEqualKeepInsertionOrder", {{"a", 7}, {"b", 7}, {"c", 7}, {"d", 7}}, {"a", "b", "c", "d"}},
    {"TiesAddedBelowAHigherLater", {{"a", 5}, {"b", 5}, {"c", 9}, {"d", 5}}, {"c", "a", "b", "d"}},
    {"NegativeScores", {{"a", -3}, {"b", 0}, {"c", -3}}, {"b", "a", "c"}},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class LiderOrder : public ScreensTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LiderOrder, ListsByScoreWithTiesInTheOrderAdded) {
    GAME::LIDER_BOARD board(font());
    for (const GAME::LIDER_OPT& e : GetParam().added) board.AddLider(e);
    std::vector<std::string> names;
    for (const GAME::LIDER_OPT& e : board.Entries()) names.push_back(e.name);
    EXPECT_EQ(names, GetParam().expected);
}

// The lambda makes each case's name the test's suffix, so a failure reads as
// Cases/LiderOrder.NegativeScores and so on.
INSTANTIATE_TEST_SUITE_P(Cases, LiderOrder, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

using LiderBoard = ScreensTest;

TEST_F(LiderBoard, FillLeavesOutPlayersWithoutSettingsAndKeepsListOrderForTies) {
    GAME::LIDER_BOARD board(font());
    const std::vector<std::string> names = {"zoe", "nofile", "adam", "me", "eve"};
    // The callback gives each player's total, with -1 meaning there is no settings file. Such
    // players are dropped, while a total of 0 is still listed. zoe and eve tie at 120 and keep the
    // order of the names list.
    GAME::FillLiderBoard(board, names, [](const std::string& n) {
        if (n == "nofile") return -1;
        if (n == "me") return 0;  // the current player, nothing solved yet
        return n == "adam" ? 300 : 120;
    });
    std::vector<std::string> got;
    for (const GAME::LIDER_OPT& e : board.Entries()) got.push_back(e.name);
    EXPECT_EQ(got, (std::vector<std::string>{"adam", "zoe", "eve", "me"}));
}

TEST_F(LiderBoard, DrawsRankNameAndScoreOfEachVisibleRow) {
    GAME::LIDER_BOARD board(font());
    board.AddLider({"Ann", 50});
    board.AddLider({"Bob", 70});
    engine().OpenOverlay();
    board.Render(0);
    engine().CloseOverlay();
    // TextDrawn joins every string drawn as rank, name and score for each row. Bob, at 70, comes
    // first although he was added second.
    EXPECT_EQ(TextDrawn(), u"1Bob702Ann50");
}

TEST_F(LiderBoard, ScrollsPastFiveRowsAndTheUnderlaysFollowTheTopThreeRanks) {
    GAME::LIDER_BOARD board(font());
    const int scores[] = {50, 40, 40, 30, 20, 10};
    const char* names[] = {"a", "b", "c", "d", "e", "f"};
    for (int i = 0; i < 6; ++i) board.AddLider({names[i], scores[i]});

    engine().OpenOverlay();
    board.Render(0);
    engine().CloseOverlay();
    // Each of ranks 1 to 3 gets an underlay and each of the five visible rows a plate; the sixth
    // entry stays hidden until scrolled.
    EXPECT_EQ(DrawsWith(board.under->GetTexture()), 3);
    EXPECT_EQ(DrawsWith(board.plate->GetTexture()), 5);
    EXPECT_GT(DrawsWith(board.slider->GetTexture()), 0) << "six entries show the scroll bar";
    EXPECT_EQ(TextDrawn(), u"1a502b403c404d305e20");

    // The down step button moves the window by one entry.
    JBUTTONMAP4* down = board.slider->down;
    Click(static_cast<int>(down->pos.x), static_cast<int>(down->pos.y), [&] { return board.Update(0, 0.0f); });
    EXPECT_EQ(board.FirstVisible(), 1);
    // A second step cannot pass the last window.
    Click(static_cast<int>(down->pos.x), static_cast<int>(down->pos.y), [&] { return board.Update(0, 0.0f); });
    // Six entries in five rows leave first-visible indexes 0 and 1 only, so the step stops at 1.
    EXPECT_EQ(board.FirstVisible(), 1);

    engine().ClearDraws();
    engine().OpenOverlay();
    board.Render(0);
    engine().CloseOverlay();
    EXPECT_EQ(DrawsWith(board.under->GetTexture()), 2) << "ranks 2 and 3 only";
    EXPECT_EQ(DrawsWith(board.plate->GetTexture()), 5);
    EXPECT_EQ(TextDrawn(), u"2b403c404d305e206f10");
}

TEST_F(LiderBoard, FiveEntriesNeitherShowNorMoveTheScrollBar) {
    GAME::LIDER_BOARD board(font());
    for (int i = 0; i < 5; ++i) board.AddLider({"p", 10 * i});
    JBUTTONMAP4* down = board.slider->down;
    // With no more entries than rows, the down button changes nothing.
    Click(static_cast<int>(down->pos.x), static_cast<int>(down->pos.y), [&] { return board.Update(0, 0.0f); });
    EXPECT_EQ(board.FirstVisible(), 0);
    EXPECT_EQ(board.slider->GetValue(), 0) << "the slider is not updated";
    engine().OpenOverlay();
    board.Render(0);
    engine().CloseOverlay();
    EXPECT_EQ(DrawsWith(board.slider->GetTexture()), 0);
}

// The five plates are drawn even with no entries; the slider is not.
TEST_F(LiderBoard, EmptyBoardDrawsFivePlatesAndNoRows) {
    GAME::LIDER_BOARD board(font());
    engine().OpenOverlay();
    board.Render(0);
    engine().CloseOverlay();
    EXPECT_EQ(DrawsWith(board.plate->GetTexture()), 5);
    EXPECT_EQ(DrawsWith(board.slider->GetTexture()), 0);
    EXPECT_TRUE(TextDrawn().empty());
}

TEST_F(LiderBoard, ClosesWithOkOrEnterButNotEscape) {
    GAME::LIDER_BOARD board(font());
    auto update = [&] { return board.Update(0, 0.0f); };
    // Update returns 0 while the board stays open and -1 to close it. Escape (27) keeps it open,
    // while Enter (13) closes it.
    EXPECT_EQ(Key(27, update), 0);
    EXPECT_EQ(Key(13, update), -1);
    // Click gives the results of two updates, and only the second closes the board.
    const auto click = Click(static_cast<int>(board.ok->pos.x), static_cast<int>(board.ok->pos.y), update);
    EXPECT_EQ(click.first, 0);
    EXPECT_EQ(click.second, -1);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(LiderBoard, FromTheProfileListsPlayersWithSettingsAndTheCurrentOne) {
    GAME::PROFILE profile(nullptr);
    const std::string game = profile.GetGameProfileDir();
    profile.GetSettings()->TotalScore = 40;  // newer than any file

    GAME::PUZZLE_PLAYER_PROFILE other;
    other.TotalScore = 500;
    std::filesystem::create_directories(game + "other");
    // other has a settings file with a higher total and ghost has a folder without one, so only
    // other is listed beside the current player.
    ASSERT_EQ(VUZ::ifile.SaveData((game + "other/set.bin").c_str(), &other, sizeof other), 0);
    std::filesystem::create_directories(game + "ghost");  // no settings file

    GAME::LIDER_BOARD board(font());
    GAME::FillLiderBoard(board, profile);
    ASSERT_EQ(board.Entries().size(), 2u);
    EXPECT_EQ(board.Entries()[0].name, "other");
    EXPECT_EQ(board.Entries()[0].score, 500);
    // The current player is listed with the in-memory total of 40 and ranks below other's 500.
    EXPECT_EQ(board.Entries()[1].name, profile.GetCurProfileName());
    EXPECT_EQ(board.Entries()[1].score, 40);
}

// A total is unsigned 32-bit: totals at and above 2^31 keep their value, rank
// above smaller ones, and the largest one is not taken for "no settings file".
TEST_F(LiderBoard, TotalsBeyondTheSignedRangeStayListedInTheirPlace) {
    // A temporary profile is built only to learn where the player folders live.
    const std::string game = GAME::PROFILE(nullptr).GetGameProfileDir();
    std::filesystem::create_directories(game + "me");
    {
        // LC.pzl names the player that the next profile starts as, so me becomes the current
        // player.
        std::ofstream last(game + "LC.pzl", std::ios::binary | std::ios::trunc);
        last << "me";
    }
    const auto writeTotal = [&](const std::string& player, uint32_t total) {
        GAME::PUZZLE_PLAYER_PROFILE record;
        record.TotalScore = total;
        std::filesystem::create_directories(game + player);
        ASSERT_EQ(VUZ::ifile.SaveData((game + player + "/set.bin").c_str(), &record, sizeof record), 0);
    };
    // 0xFFFFFFFF is 4294967295; as a signed 32-bit value it would be -1, the value that marks a
    // missing settings file.
    writeTotal("top", 0xFFFFFFFFu);
    writeTotal("low", 7);
    GAME::PROFILE profile(nullptr);
    ASSERT_STREQ(profile.GetCurProfileName(), "me");
    profile.GetSettings()->TotalScore = 0x80000000u;

    GAME::LIDER_BOARD board(font());
    GAME::FillLiderBoard(board, profile);
    ASSERT_EQ(board.Entries().size(), 3u);
    EXPECT_EQ(board.Entries()[0].name, "top");
    // The 64-bit expected values show that totals of 2^31 and above stay positive and keep their
    // rank.
    EXPECT_EQ(board.Entries()[0].score, 4294967295LL);
    EXPECT_EQ(board.Entries()[1].name, "me");
    EXPECT_EQ(board.Entries()[1].score, 2147483648LL);
    EXPECT_EQ(board.Entries()[2].name, "low");

    engine().OpenOverlay();
    board.Render(0);
    engine().CloseOverlay();
    // Each row prints the full unsigned total in decimal.
    EXPECT_EQ(TextDrawn(), u"1top4294967295" u"2me2147483648" u"3low7");
}

}  // namespace
}  // namespace screens_test
