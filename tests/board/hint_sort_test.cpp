// The hint, sorting and the grid layout of every piece.
#include <climits>
#include <set>
#include <utility>

#include "board_fixture.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/random.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_PIECES;

// Collects the pieces whose hint flag is set, in grid order; an empty result means no hint is
// showing.
std::vector<PUZZLE_PIECES*> Hinted(const GAME::PUZZLE_PIECES_SYSTEM& b) {
    std::vector<PUZZLE_PIECES*> out;
    for (PUZZLE_PIECES* p : b.grid)
        if (p->hint) out.push_back(p);
    return out;
}

// Turns a point into a pair, so EXPECT_EQ can compare two points and print both on failure.
std::pair<int, int> P(JST::iPOINT p) { return {p.x, p.y}; }

// Two pieces are neighbours when their column and row distances add up to exactly 1: (1,2) and
// (2,2) give 1, the diagonal (1,1) and (2,2) give 2, and a piece and itself give 0.
bool Neighbours(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) {
    const int dc = std::abs(a->col - b->col), dr = std::abs(a->row - b->row);
    return dc + dr == 1;
}

class HintTest : public BoardTest {};

// A successful Help marks exactly two adjacent pieces, turns the hint on, and counts one use in
// regH.
TEST_F(HintTest, ShowsTwoNeighboursAndRaisesThem) {
    MakeGrid(4, 4);
    ASSERT_TRUE(board->Help());
    const std::vector<PUZZLE_PIECES*> h = Hinted(*board);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_TRUE(Neighbours(h[0], h[1]));
    EXPECT_TRUE(board->hintOn);
    EXPECT_EQ(board->regH, 1);
    // hintA and hintB hold a column in x and a row in y, the order Piece takes them in.
    const PUZZLE_PIECES* a = Piece(board->hintA.x, board->hintA.y);
    const PUZZLE_PIECES* b = Piece(board->hintB.x, board->hintB.y);
    EXPECT_TRUE(a->hint);
    EXPECT_TRUE(b->hint);
    // Both loose: both brought to the top of the drawing order.
    std::set<const PUZZLE_PIECES*> top{board->drawOrder[0], board->drawOrder[1]};
    EXPECT_EQ(top, (std::set<const PUZZLE_PIECES*>{a, b}));

    board->HelpOff();
    EXPECT_FALSE(board->hintOn);
    EXPECT_TRUE(Hinted(*board).empty());
    EXPECT_EQ(P(board->hintA), P(JST::iPOINT(a->col, a->row))) << "the last hint stays named";
}

// The hint count saturates: from INT_MAX a successful Help leaves it at INT_MAX instead of
// wrapping to a negative value.
TEST_F(HintTest, TheHintCountStopsAtItsTop) {
    MakeGrid(4, 4);
    board->regH = INT_MAX;
    ASSERT_TRUE(board->Help());
    EXPECT_EQ(board->regH, INT_MAX);
}

// Failed tries are skipped; each success is compared with the pair before it, and more than 10 of
// the 40 tries must succeed.
TEST_F(HintTest, ANewHintKeepsAwayFromTheRowsAndColumnsOfThePreviousOne) {
    MakeGrid(6, 6);
    for (int i = 0; i < 40; ++i) {
        const JST::iPOINT a = board->hintA, b = board->hintB;
        if (!board->Help()) continue;
        const JST::iPOINT n = board->hintA;
        EXPECT_NE(n.x, a.x);
        EXPECT_NE(n.x, b.x);
        EXPECT_NE(n.y, a.y);
        EXPECT_NE(n.y, b.y);
        // Only the new hintA is checked against the old rows and columns; hintB just has to be its
        // neighbour.
        EXPECT_TRUE(Neighbours(Piece(n.x, n.y), Piece(board->hintB.x, board->hintB.y)));
    }
    EXPECT_GT(board->regH, 10);
}

// Grouping each row makes every horizontal pair share an nstr, so each successful hint has to pair
// pieces whose nstr differ.
TEST_F(HintTest, NeverPairsPiecesOfOneGroup) {
    MakeGrid(4, 4);
    // Every row is one group: only vertical pairs are left to hint.
    for (int r = 0; r < 4; ++r) Group({Piece(0, r), Piece(1, r), Piece(2, r), Piece(3, r)});
    for (int i = 0; i < 20; ++i) {
        if (!board->Help()) continue;
        const PUZZLE_PIECES* a = Piece(board->hintA.x, board->hintA.y);
        const PUZZLE_PIECES* b = Piece(board->hintB.x, board->hintB.y);
        EXPECT_NE(a->nstr, b->nstr);
    }
}

TEST_F(HintTest, GivesUpWhenNoPairIsPossible) {
    const char* const cases[] = {
        "solved",
        "border only, every border piece in one group",
        "every piece but two apart in the closed pocket",
    };
    // Each case starts from a fresh 3 x 3 board in state 4, so nothing carries over from the case
    // before it.
    for (int c = 0; c < 3; ++c) {
        board = std::make_unique<TestBoard>();
        board->state = 4;
        MakeGrid(3, 3);
        // Setting regF to 1 is what stands for a solved board here.
        if (c == 0) board->regF = 1;
        if (c == 1) {
            board->borderOnly = true;
            std::vector<PUZZLE_PIECES*> border;
            for (PUZZLE_PIECES* p : board->grid)
                if (p->border) border.push_back(p);
            Group(border);
        }
        // With BK 1 on every piece but (1,1) and (2,2), the two pieces left out are diagonal, so
        // no pair of neighbours remains.
        if (c == 2) {
            for (PUZZLE_PIECES* p : board->grid) p->BK = 1;
            Piece(1, 1)->BK = 0;
            Piece(2, 2)->BK = 0;
        }
        VUZ::ST_RANDOM* random = Game->GetRandom();
        // The generator is copied before Help, so the expected draws can be replayed on the copy
        // and the two states compared afterwards; in the solved case Help must draw nothing.
        VUZ::ST_RANDOM expected = *random;
        if (c != 0) {
            // Every one of the 2 x cols x rows tries draws one index.
            for (int t = 0; t < 2 * 3 * 3; ++t) expected.GetRandomI(0, static_cast<int>(board->drawOrder.size()) - 1);
        }
        EXPECT_FALSE(board->Help()) << cases[c];
        EXPECT_EQ(random->state, expected.state) << cases[c] << ": the number of tries";
        EXPECT_FALSE(board->hintOn) << cases[c];
        // A failed Help does not count as a hint, so regH stays at 0.
        EXPECT_EQ(board->regH, 0) << cases[c];
        EXPECT_TRUE(Hinted(*board).empty()) << cases[c];
    }
}

// Only (1,1) and (2,1) have BK 0, so they are the one pair of neighbours that can be hinted while
// the pocket is closed.
TEST_F(HintTest, PocketPiecesTakePartOnlyWhileThePocketIsOpen) {
    MakeGrid(3, 3);
    for (PUZZLE_PIECES* p : board->grid) p->BK = 1;
    Piece(1, 1)->BK = 0;
    Piece(2, 1)->BK = 0;
    ASSERT_TRUE(board->Help());
    EXPECT_TRUE(Piece(1, 1)->hint && Piece(2, 1)->hint);
    // Both hinted pieces lie in row 1: the next hint needs another row, and
    // with the pocket closed there is none.
    EXPECT_FALSE(board->Help());
    // A failed Help leaves the previous pair in hintA and hintB.
    EXPECT_EQ(P(board->hintA), std::make_pair(1, 1));
    EXPECT_EQ(P(board->hintB), std::make_pair(2, 1));
    // Opening the pocket lets the BK 1 pieces take part, so a pair outside row 1 exists and the
    // count reaches 2.
    board->pocketOpen = true;
    EXPECT_TRUE(board->Help());
    EXPECT_EQ(board->regH, 2);
}

class SortTest : public BoardTest {};

TEST_F(SortTest, SendsLoosePiecesIntoTheirQuartersAndTheCornersToTheCorners) {
    MakeGrid(4, 4);
    const auto& a = board->playArea;
    // s is the margin kept from each edge; (512, 384) is the centre line that splits the play area
    // into quarters.
    const int s = 40, cx = 512, cy = 384;
    board->Sort();
    // regGVN2 records that Sort was used.
    EXPECT_TRUE(board->regGVN2);
    // 16 pieces: five per quarter in list order, the last one bottom-right.
    for (int i = 0; i < 16; ++i) {
        const PUZZLE_PIECES* p = board->grid[static_cast<size_t>(i)];
        if (i == 0 || i == 3 || i == 12 || i == 15) continue;
        // For example, i = 7 gives quarter 1, top-right: x between 552 and right - 40, y between
        // top + 40 and 344.
        const int quarter = i / 5;
        const bool right = quarter == 1 || quarter == 3, bottom = quarter >= 2;
        EXPECT_GE(p->dest.x, right ? cx + s : a.left + s) << i;
        EXPECT_LE(p->dest.x, right ? a.right - s : cx - s) << i;
        EXPECT_GE(p->dest.y, bottom ? cy + s : a.top + s) << i;
        EXPECT_LE(p->dest.y, bottom ? a.bottom - s : cy - s) << i;
    }
    EXPECT_EQ(P(Piece(0, 0)->dest), std::make_pair(a.left + s, a.top + s));
    EXPECT_EQ(P(Piece(3, 0)->dest), std::make_pair(a.right - s, a.top + s));
    EXPECT_EQ(P(Piece(0, 3)->dest), std::make_pair(a.left + s, a.bottom - s));
    EXPECT_EQ(P(Piece(3, 3)->dest), std::make_pair(a.right - s, a.bottom - s));
    // They slide there.
    for (int i = 0; i < 200; ++i) Frame(0.01f);
    EXPECT_NEAR(Piece(3, 3)->GetPosX(), a.right - s, 6);
    EXPECT_NEAR(Piece(3, 3)->GetPosY(), a.bottom - s, 6);
}

// Grouped pieces, pocket pieces (BK 1) and pieces with alpha 0 keep their targets, while a loose
// piece such as (2,1) gets a new one.
TEST_F(SortTest, LeavesGroupedPocketAndFadedPiecesWhereTheyAre) {
    MakeGrid(3, 3);
    Group({Piece(0, 0), Piece(1, 0)});
    Piece(2, 2)->BK = 1;
    Piece(1, 1)->alpha = 0.0f;
    std::vector<JST::iPOINT> before;
    for (const PUZZLE_PIECES* p : board->grid) before.push_back(p->dest);
    board->Sort();
    for (const PUZZLE_PIECES* p : {Piece(0, 0), Piece(1, 0), Piece(2, 2), Piece(1, 1)})
        EXPECT_EQ(P(p->dest), P(before[static_cast<size_t>(p->row * 3 + p->col)])) << p->col << "," << p->row;
    EXPECT_NE(P(Piece(2, 1)->dest), P(before[5]));
}

// Every piece is grouped or in the pocket, yet Sort still sets regGVN2 while changing no target.
TEST_F(SortTest, WithNothingLooseItMovesNothingButStillCountsAsUsed) {
    MakeGrid(2, 2);
    Group({Piece(0, 0), Piece(1, 0)});
    Piece(0, 1)->BK = 1;
    Piece(1, 1)->BK = 1;
    std::vector<JST::iPOINT> before;
    for (const PUZZLE_PIECES* p : board->grid) before.push_back(p->dest);
    board->Sort();
    EXPECT_TRUE(board->regGVN2);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(P(board->grid[i]->dest), P(before[i]));
}

TEST_F(SortTest, AutoAssemblyLaysThePiecesOutUprightInGridOrder) {
    MakeGrid(3, 2);
    PUZZLE_PIECES* p = Piece(2, 1);
    std::vector<std::pair<float, float>> upright;
    // The outline is walked from shape->next onwards, and every later node's x and y are recorded
    // before the piece turns.
    for (const VUZ::JINCUTVECTOR* v = p->shape->next; v; v = v->next) upright.emplace_back(v->x, v->y);
    // After ChangeRot and two seconds of frames, trt must read 1; AutoAssembly then has to reset
    // it to 0 and straighten the sprite.
    p->ChangeRot(0.0f, 0.0f);
    for (int i = 0; i < 100; ++i) Frame(0.02f);
    ASSERT_EQ(p->trt, 1);
    board->AutoAssembly();
    EXPECT_EQ(p->trt, 0);
    EXPECT_FLOAT_EQ(p->sprite->angle, 0.0f);
    std::vector<std::pair<float, float>> now;
    for (const VUZ::JINCUTVECTOR* v = p->shape->next; v; v = v->next) now.emplace_back(v->x, v->y);
    EXPECT_EQ(now, upright) << "the outline turns back with the piece";
    // The layout starts at (200, 200) with 40 pixels per column and per row, so piece (2,1) lands
    // at (280, 240).
    EXPECT_EQ(p->GetPosX(), 200 + 2 * 40);
    EXPECT_EQ(p->GetPosY(), 200 + 40);
    EXPECT_EQ(Piece(0, 0)->GetPosX(), 200);
    EXPECT_EQ(Piece(0, 0)->GetPosY(), 200);
}

}  // namespace
}  // namespace boardtest
