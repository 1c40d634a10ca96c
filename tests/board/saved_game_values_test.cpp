// Saved games: values put right on loading, groups numbered afresh, numbers
// in any locale, a complete frame, and pieces saved while they fly in.
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "saved_game_fixture.h"
#include "support/comma_locale.h"
#include "support/temp_folder.h"

namespace boardtest {
namespace {

using testsupport::ReadFile;

// Each edit puts one value where a running game never puts it; the checks after Resume pin the
// value the loader uses in its place.
TEST_F(SavedGameTest, ValuesOutOfRangeArePutRightOnLoading) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node r) {
        r.attribute("distort") = 250;
        r.attribute("regSc") = -5;
        r.attribute("regTa") = "-3";
        r.attribute("regT") = "0.0004";
        r.attribute("regH") = -1;
        r.attribute("regF") = 1;   // recounted from the pieces
        r.attribute("cstr") = -9;  // recounted too
        // The root's children are the saved pieces in grid order, copied into a vector so single
        // pieces can be picked by index.
        std::vector<pugi::xml_node> e;
        for (pugi::xml_node p : r.children()) e.push_back(p);
        // Turns of 7 and -1 are both read back as 3, as the checks on grid[0] and grid[1] show.
        e[0].attribute("trt") = 7;
        e[1].attribute("trt") = -1;
        e[2].attribute("nstr") = -4;
        // Positions of nan, 1e9 and -inf send pieces 3 to 5 back to their scatter point dest,
        // while piece 9 at -60000 keeps its position.
        e[3].attribute("posx") = "nan";
        e[4].attribute("posy") = "1e9";
        e[5].attribute("posx") = "-inf";
        // Pieces 6 and 7 share group 12, the only group left once piece 2's -4 reads as 0, so
        // renumbering makes it group 1 and cstr 1.
        e[6].attribute("nstr") = 12;
        e[7].attribute("nstr") = 12;
        e[8].attribute("BK") = 5;
        e[9].attribute("posx") = "-60000";
    });
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    // A board cut the usual way, used below as the reference outline for an upright piece.
    auto fresh = CutBoard(false);
    EXPECT_FLOAT_EQ(b->distort, 1.0f);
    EXPECT_EQ(b->regSc, 0);
    EXPECT_FLOAT_EQ(b->regTa, 0.0f);
    // The saved time of 0.0004 reads as 0.
    EXPECT_FLOAT_EQ(b->regT, 0.0f) << "below the clock's step";
    EXPECT_EQ(b->regH, 0);
    EXPECT_EQ(b->grid[0]->trt, 3);
    EXPECT_EQ(b->grid[1]->trt, 3);
    EXPECT_EQ(b->grid[2]->nstr, 0);
    // Each rejected coordinate puts the whole piece back at dest, so both its x and y end up
    // finite and inside the bound.
    for (size_t i : {3u, 4u, 5u}) {
        EXPECT_EQ(b->grid[i]->GetPosX(), b->grid[i]->dest.x) << i << ": back at its scatter point";
        EXPECT_TRUE(std::isfinite(b->grid[i]->sprite->pos.x));
        EXPECT_LT(std::fabs(b->grid[i]->sprite->pos.y), 65537.0f);
    }
    EXPECT_EQ(b->grid[8]->BK, 1);
    EXPECT_FLOAT_EQ(b->grid[9]->sprite->pos.x, -60000.0f) << "inside the limit: kept, the board pushes it back";
    // 12 pieces with one joined pair make 11 parts, whatever the file says for regF.
    EXPECT_EQ(b->regF, 11);
    EXPECT_EQ(b->cstr, 1) << "one group, numbered 1";

    // With turning off every piece comes back upright.
    WriteEdited(kFolder + "2.pzl", [](pugi::xml_node r) {
        // With rt false every saved turn, here 2, is dropped on loading.
        r.attribute("rt") = false;
        for (pugi::xml_node p : r.children()) p.attribute("trt") = 2;
    });
    auto c = Resume(kFolder + "2.pzl");
    ASSERT_EQ(result, 0);
    for (const PUZZLE_PIECES* p : c->grid) EXPECT_EQ(p->trt, 0);
    // The outline of piece 4 matches the fresh cut's, so the turn is reset in its drawn shape too,
    // not only in trt.
    EXPECT_EQ(Outline(c->grid[4]), Outline(fresh->grid[4]));
}

// Group numbers and counters are saved as INT_MAX; loading renumbers groups from 1 in grid order
// and recounts every counter from the pieces.
TEST_F(SavedGameTest, GroupsAreNumberedAfreshAndCountersStayWithinWhatTheGameCanReach) {
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node r) {
        r.attribute("cstr") = INT_MAX;
        r.attribute("regCg") = INT_MAX;
        r.attribute("regFastGlue") = INT_MAX;
        std::vector<pugi::xml_node> e;
        for (pugi::xml_node p : r.children()) {
            p.attribute("trt") = 0;
            e.push_back(p);
        }
        e[0].attribute("nstr") = INT_MAX;
        e[1].attribute("nstr") = INT_MAX;
        e[6].attribute("nstr") = 40;
        e[7].attribute("nstr") = 40;
        // A group whose pieces disagree in turn cannot hold together.
        e[9].attribute("nstr") = 9;
        e[10].attribute("nstr") = 9;
        e[10].attribute("trt") = 1;
    });
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    // Pieces 0 and 1 become group 1 and pieces 6 and 7 group 2, while pieces 9 and 10 leave their
    // group because one has turn 0 and the other turn 1.
    const int expected[12] = {1, 1, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(b->grid[i]->nstr, expected[i]) << i;
    EXPECT_EQ(b->grid[10]->trt, 1) << "the split pieces keep their turns";
    EXPECT_EQ(b->cstr, 2);
    EXPECT_EQ(b->regF, 10);
    EXPECT_EQ(b->regCg, 2) << "12 pieces in 10 parts: 2 connections";
    EXPECT_EQ(b->regFastGlue, 2);

    // The next connection gives out a new number that is saved and comes back.
    auto index = [&](const PUZZLE_PIECES* p) {
        return static_cast<int>(std::find(b->drawOrder.begin(), b->drawOrder.end(), p) - b->drawOrder.begin());
    };
    b->heldTime = 0.5f;
    // Joining pieces 2 and 3 hands out group 3, the number after the two groups that exist, and
    // raises both connection counters to 3.
    b->Campai(index(b->grid[2]), index(b->grid[3]));
    EXPECT_EQ(b->grid[2]->nstr, 3);
    EXPECT_EQ(b->regCg, 3);
    EXPECT_EQ(b->regFastGlue, 3);
    ASSERT_TRUE(b->SavePuzzleState(kFolder.c_str(), kMode1024));
    auto c = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    EXPECT_NE(c->grid[2]->nstr, 0);
    EXPECT_EQ(c->grid[2]->nstr, c->grid[3]->nstr);
    // Three connections among 12 pieces leave 9 parts after the reload.
    EXPECT_EQ(c->regF, 9);
}

// The file keeps fly and frame as they were at saving, but loading ignores them.
TEST_F(SavedGameTest, ThePreviewFramesAreWrittenButAResumedGameStartsWithTheBoardsDefaults) {
    auto a = CutBoard();
    a->fly = true;
    a->frame = true;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // The two attributes are written side by side in this order.
    EXPECT_NE(ReadFile(kFolder + "1.pzl").find("fly=\"true\" frame=\"true\""), std::string::npos);
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    // A new board gives the defaults, so the check holds whatever those defaults are.
    const auto fresh = NewBoard();
    EXPECT_EQ(b->fly, fresh->fly);
    EXPECT_EQ(b->frame, fresh->frame);
}

TEST_F(SavedGameTest, NumbersAreWrittenAndReadWithADecimalPointWhateverTheLocale) {
    // The RESTORE destructor puts the usual locale back even when an ASSERT leaves the test early.
    if (!testsupport::UseCommaLocale()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    struct RESTORE {
        ~RESTORE() { testsupport::LeaveCommaLocale(); }
    } restore;

    auto a = CutBoard();
    // Values ending in .25 and .5 are exact in float, so they compare equal after going through
    // text and back.
    a->regTa = 75.5f;
    a->grid[0]->sprite->pos = JST::fPOINT(100.25f, 80.5f);
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    const std::string text = ReadFile(kFolder + "1.pzl");
    // The file must hold a decimal point here, not a comma, under a comma locale.
    EXPECT_NE(text.find("regTa=\"75.5\""), std::string::npos);
    EXPECT_NE(text.find("posx=\"100.25\" posy=\"80.5\""), std::string::npos);
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    EXPECT_FLOAT_EQ(b->regTa, 75.5f);
    EXPECT_FLOAT_EQ(b->grid[0]->sprite->pos.x, 100.25f);
    EXPECT_FLOAT_EQ(b->grid[0]->sprite->pos.y, 80.5f);
}

TEST_F(SavedGameTest, ACompleteFrameStaysBehindAndItsWaveDoesNotRunAgain) {
    // On the 4 by 3 grid the 10 border pieces all get group 3 and the 2 inner pieces stay loose.
    WriteEdited(kFolder + "1.pzl", [](pugi::xml_node r) {
        int i = 0;
        for (pugi::xml_node p : r.children()) {
            const int col = i % 4, row = i / 4;
            const bool border = col == 0 || col == 3 || row == 0 || row == 2;
            p.attribute("nstr") = border ? 3 : 0;
            ++i;
        }
    });
    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    EXPECT_EQ(b->regBr, 1);
    EXPECT_EQ(b->regFinishP, 10);
    EXPECT_EQ(b->borderWave, -2);
    // The frame counts as one part and each loose piece as one more: 1 + 2 = 3.
    EXPECT_EQ(b->regF, 3);
    // The two loose pieces take drawOrder places 0 and 1, and the frame takes the last ten.
    for (size_t i = 2; i < 12; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 1) << i << ": the frame, numbered afresh";
    // borderOnly is read before the call, so the check shows that SetBorder leaves it as it was.
    const bool border = b->borderOnly;
    EXPECT_EQ(b->SetBorder(), border) << "border-only mode is refused once the wave has run";
}

TEST_F(SavedGameTest, WithACompleteFrameTheOtherGroupsStillGoBehindEveryLoosePiece) {
    // 5 x 4 cells: the 14 border pieces form the frame, two inner pieces a
    // group, four inner pieces are loose.
    auto a = CutBoard(true, 0.0f, 4);
    ASSERT_EQ(a->cols, 5);
    ASSERT_EQ(a->rows, 4);
    for (PUZZLE_PIECES* p : a->grid) {
        p->nstr = p->border ? 3 : 0;
        p->trt = 0;
    }
    a->grid[6]->nstr = a->grid[7]->nstr = 5;
    // cstr is set to the highest group number used, 5.
    a->cstr = 5;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));

    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    ASSERT_EQ(b->drawOrder.size(), 20u);
    EXPECT_EQ(b->regBr, 1);
    EXPECT_EQ(b->regFinishP, 14);
    // The frame, the inner pair and the four loose pieces make 1 + 1 + 4 = 6 parts.
    EXPECT_EQ(b->regF, 6);
    // Numbered afresh in grid order: the frame 1, the inner group 2.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 0) << i;
    for (size_t i = 4; i < 6; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 2) << i;
    for (size_t i = 6; i < 20; ++i) EXPECT_EQ(b->drawOrder[i]->nstr, 1) << i;
}

TEST_F(SavedGameTest, AGameSavedWhilePiecesFlyInKeepsThemWhereTheyLand) {
    auto a = InitBoard(false);
    a->Narezator();
    // state 4 and Reset(0) start the pieces' flight in, and Update moves them along it.
    a->state = 4;
    a->Reset(0);
    ASSERT_EQ(a->grid.size(), 12u);
    // Half-way: every piece still in flight, most of them off the screen.
    for (PUZZLE_PIECES* p : a->grid) p->Update(false, 0.3f);
    int offScreen = 0;
    for (const PUZZLE_PIECES* p : a->grid) {
        // A distance (x gap plus y gap) above 5 pixels from dest means the flight has not ended.
        ASSERT_GT(std::abs(p->dest.x - p->GetPosX()) + std::abs(p->dest.y - p->GetPosY()), 5) << "still flying";
        // Outside the 1024 by 768 screen of kMode1024.
        if (p->GetPosX() < 0 || p->GetPosX() > 1024 || p->GetPosY() < 0 || p->GetPosY() > 768) ++offScreen;
    }
    EXPECT_GT(offScreen, 0) << "the flight starts outside the screen";
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    // Where they land when the flight goes on (frames of 50 ms).
    for (int pass = 0; pass < 100; ++pass)
        for (PUZZLE_PIECES* p : a->grid) p->Update(false, 0.05f);
    std::vector<JST::iPOINT> lands;
    for (const PUZZLE_PIECES* p : a->grid) lands.emplace_back(p->GetPosX(), p->GetPosY());

    auto b = Resume(kFolder + "1.pzl");
    ASSERT_EQ(result, 0);
    for (size_t i = 0; i < 12; ++i) {
        // A flight stops within 5 pixels of its end point, which is kept.
        EXPECT_NEAR(b->grid[i]->GetPosX(), lands[i].x, 5) << i;
        EXPECT_NEAR(b->grid[i]->GetPosY(), lands[i].y, 5) << i;
    }
}

}  // namespace
}  // namespace boardtest
