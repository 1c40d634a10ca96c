// The connection rule with its tolerances and turns, the snap, the score, the
// merging of groups and the frame of border pieces.
#include "board_fixture.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_PIECES;

class BoardConnection : public BoardTest {
protected:
    void SetUp() override { MakeGrid(3, 3, 40); }

    // A fresh playing board of 3 x 3 pieces of 40 px: B is piece (0, 1), A
    // its right neighbour in the picture, piece (1, 1).
    struct PAIR {
        PUZZLE_PIECES* a;
        PUZZLE_PIECES* b;
    };
    PAIR FreshPair() {
        board.reset(new TestBoard);
        board->state = 4;
        MakeGrid(3, 3, 40);
        return {Piece(1, 1), Piece(0, 1)};
    }
};

TEST_F(BoardConnection, RuleWithTolerancesAndTurns) {
    // A is the piece one column right of B in the picture; it is dropped at
    // B + (dx, dy) with both turned `trt` quarter turns.
    struct Case {
        const char* what;
        int trt;
        int dx, dy;
        bool connects;
    };
    const Case cases[] = {
        {"exactly right", 0, 40, 0, true},
        {"9 px too far", 0, 49, 0, true},
        {"10 px too far", 0, 50, 0, false},
        {"9 px too close", 0, 31, 0, true},
        {"10 px too close", 0, 30, 0, false},
        {"9 px across", 0, 40, 9, true},
        {"9 px across, up", 0, 40, -9, true},
        {"10 px across", 0, 40, 10, false},
        {"wrong side", 0, -40, 0, false},
        {"below instead of right", 0, 0, 40, false},
        {"one turn: right becomes below", 1, 0, 40, true},
        {"one turn: right is wrong", 1, 40, 0, false},
        {"two turns: right becomes left", 2, -40, 0, true},
        {"two turns: right is wrong", 2, 40, 0, false},
        {"three turns: right becomes above", 3, 0, -40, true},
        {"three turns, 9 px across", 3, 9, -40, true},
        {"three turns, 10 px across", 3, 10, -40, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto [a, b] = FreshPair();
        a->trt = b->trt = k.trt;
        Place(b, 300, 300);
        Place(a, static_cast<float>(300 + k.dx), static_cast<float>(300 + k.dy));
        EXPECT_EQ(board->Banzai(IndexOf(a)), k.connects);
        if (k.connects) {
            EXPECT_NE(a->nstr, 0);
            EXPECT_EQ(a->nstr, b->nstr);
            // Snapped exactly one screen cell from the partner.
            const int sx[4] = {40, 0, -40, 0}, sy[4] = {0, 40, 0, -40};
            EXPECT_EQ(a->GetPosX(), 300 + sx[k.trt]);
            EXPECT_EQ(a->GetPosY(), 300 + sy[k.trt]);
        } else {
            EXPECT_EQ(a->nstr, 0);
            EXPECT_EQ(board->regCg, 0);
        }
    }
}

TEST_F(BoardConnection, StateThatForbidsAConnection) {
    struct Case {
        const char* what;
        void (*spoil)(PUZZLE_PIECES* a, PUZZLE_PIECES* b);
    };
    const Case cases[] = {
        {"turned differently", [](PUZZLE_PIECES* a, PUZZLE_PIECES*) { a->trt = 2; }},
        {"mover fading", [](PUZZLE_PIECES* a, PUZZLE_PIECES*) { a->alpha = 0.99f; }},
        {"partner fading", [](PUZZLE_PIECES*, PUZZLE_PIECES* b) { b->alpha = 0.5f; }},
        {"mover still turning", [](PUZZLE_PIECES* a, PUZZLE_PIECES*) { a->turnProgress = 0.5f; }},
        {"partner still turning", [](PUZZLE_PIECES*, PUZZLE_PIECES* b) { b->turnProgress = 0.2f; }},
        {"not neighbours in the grid", [](PUZZLE_PIECES*, PUZZLE_PIECES* b) { b->col = 2; b->row = 0; }},
        {"same group", [](PUZZLE_PIECES* a, PUZZLE_PIECES* b) { a->nstr = b->nstr = 7; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto [a, b] = FreshPair();
        Place(b, 300, 300);
        Place(a, 340, 300);
        k.spoil(a, b);
        const int before = a->nstr;
        EXPECT_FALSE(board->Banzai(IndexOf(a)));
        EXPECT_EQ(a->nstr, before);
        EXPECT_EQ(board->regF, 9);
    }
}

TEST_F(BoardConnection, ScoreFormulaAndSpeedFactor) {
    struct Case {
        float regT;        // seconds since the previous connection
        int groupOfA;      // pieces already in A's group (1 = loose)
        int points;
        int regPf;
    };
    const Case cases[] = {
        {4.0f, 1, 13, 0},   // f = 0.5: trunc(0.5 * 2 + 12) = 13, trunc(0 + 0.5) = 0
        {0.0f, 1, 16, 2},   // same frame as the last one: f = 2
        {1.0f, 1, 16, 2},   // f = 2
        {3.0f, 1, 13, 0},   // f = 0.6667: 13.33
        {0.5f, 3, 28, 4},   // f = 4, merged group of 4: 4 * 4 + 12
        {0.1f, 1, 52, 20},  // f = 20: 20 * 2 + 12
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.regT);
        const auto [a, b] = FreshPair();
        Place(b, 300, 300);
        Place(a, 340, 300);
        if (k.groupOfA == 3) {
            Group({a, Piece(1, 0), Piece(1, 2)});
            Place(Piece(1, 0), 340, 260);
            Place(Piece(1, 2), 340, 340);
            // Keep the other neighbours of the group far away.
        }
        board->regT = k.regT;
        board->heldTime = 5.0f;
        ASSERT_TRUE(board->Banzai(IndexOf(a)));
        EXPECT_EQ(board->regSc, k.points);
        EXPECT_EQ(board->regPf, k.regPf);
        EXPECT_EQ(board->regCg, 1);
        EXPECT_EQ(board->regF, 8);
        EXPECT_EQ(board->regT, 0.0f);
        EXPECT_EQ(board->glueSize, k.groupOfA + 1);
        EXPECT_EQ(board->regFastGlue, 0);
        ASSERT_FALSE(board->scores.empty());
        EXPECT_EQ(board->scores.back(), k.points);
    }
}

TEST_F(BoardConnection, MergingGivesOneNewGroupNumberAndRaisesTheGroup) {
    PUZZLE_PIECES* a1 = Piece(1, 1);
    PUZZLE_PIECES* a2 = Piece(2, 1);
    PUZZLE_PIECES* b1 = Piece(1, 2);
    PUZZLE_PIECES* b2 = Piece(2, 2);
    const int ga = Group({a1, a2});
    const int gb = Group({b1, b2});
    Place(a1, 300, 300);
    Place(a2, 340, 300);
    Place(b1, 300, 345);  // 5 px low: the drop of group A snaps it
    Place(b2, 340, 345);
    board->heldTime = 1.0f;
    board->GlueNstr(IndexOf(a1));
    const int g = a1->nstr;
    EXPECT_NE(g, ga);
    EXPECT_NE(g, gb);
    EXPECT_EQ(g, board->cstr);
    for (PUZZLE_PIECES* p : {a1, a2, b1, b2}) EXPECT_EQ(p->nstr, g);
    // The dropped group moved onto the partner, by whole pixels.
    EXPECT_EQ(a1->GetPosY(), 305);
    EXPECT_EQ(a2->GetPosY(), 305);
    EXPECT_EQ(board->glueSizeA, 2);
    EXPECT_EQ(board->glueSizeB, 2);
    EXPECT_EQ(board->regFastGlue, 1);
    EXPECT_EQ(board->dropGroup, g);
    EXPECT_EQ(board->glowGroup, g);
    // The merged group stands together at the front.
    int front = 0;
    for (int i = 0; i < 4; ++i) front += board->drawOrder[static_cast<size_t>(i)]->nstr == g;
    EXPECT_EQ(front, 4);
    EXPECT_EQ(board->regF, 8);  // one connection, whatever the sizes
}

TEST_F(BoardConnection, FrameCompletesOnceThenCollectsItsPieces) {
    // Border pieces are put into their places one by one around (500, 400)
    // and dropped; the centre piece waits aside.
    auto place = [&](int c, int r) { Place(Piece(c, r), static_cast<float>(500 + 40 * c), static_cast<float>(400 + 40 * r)); };
    board->borderOnly = true;
    EXPECT_EQ(board->regBr, 8);
    place(0, 0);
    const int ring[][2] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}};
    for (int i = 0; i < 6; ++i) {
        place(ring[i][0], ring[i][1]);
        ASSERT_TRUE(board->Banzai(IndexOf(Piece(ring[i][0], ring[i][1]))));
        EXPECT_EQ(board->regBr, 7 - i);
        EXPECT_EQ(board->regFinishP, 0);
        EXPECT_TRUE(board->borderOnly);
        EXPECT_EQ(board->borderWave, -1);
    }
    // The last border piece closes the ring (it touches both ends: one join).
    place(0, 1);
    ASSERT_TRUE(board->Banzai(IndexOf(Piece(0, 1))));
    EXPECT_EQ(board->regBr, 1);
    EXPECT_EQ(board->regFinishP, 8);
    EXPECT_FALSE(board->borderOnly);
    EXPECT_EQ(board->borderButtonReleased, 1);
    EXPECT_EQ(board->borderWave, 0);
    EXPECT_EQ(board->regF, 2);
    EXPECT_TRUE(board->IsCompletedFrame(Piece(0, 0)->nstr));

    // The centre joins the frame: counted into it, and the puzzle is solved.
    const int before = board->regSc;
    Place(Piece(1, 1), 540, 441);
    board->regT = 2.0f;
    ASSERT_TRUE(board->Banzai(IndexOf(Piece(1, 1))));
    EXPECT_EQ(board->regFinishP, 9);
    EXPECT_EQ(board->regBr, 1);
    EXPECT_EQ(board->borderButtonReleased, 1);
    EXPECT_EQ(board->regF, 1);
    // f = 1, merged group of 9: trunc(9 + 12) = 21, then the 9 pieces.
    EXPECT_EQ(board->regSc, before + 21 + 9);
    EXPECT_EQ(board->winWave, 0);
}

TEST_F(BoardConnection, TwoBorderGroupsJoiningLowerTheBorderCountByOne) {
    Group({Piece(0, 0), Piece(1, 0)});
    Group({Piece(0, 1), Piece(0, 2)});
    board->regBr = 6;  // as after those two joins
    Place(Piece(0, 0), 300, 300);
    Place(Piece(1, 0), 340, 300);
    Place(Piece(0, 1), 300, 340);
    Place(Piece(0, 2), 300, 380);
    ASSERT_TRUE(board->Banzai(IndexOf(Piece(0, 1))));
    EXPECT_EQ(board->regBr, 5);

    // A loose inner piece joining a border group changes nothing.
    Place(Piece(1, 1), 340, 340);
    ASSERT_TRUE(board->Banzai(IndexOf(Piece(1, 1))));
    EXPECT_EQ(board->regBr, 5);
}

TEST_F(BoardConnection, AlignmentPullsGroupMembersBackIntoPlace) {
    const int g = Group({Piece(0, 0), Piece(1, 0), Piece(0, 1)});
    (void)g;
    Place(Piece(0, 0), 300, 300);
    Place(Piece(1, 0), 343, 302);
    Place(Piece(0, 1), 299, 338);
    board->Debug();
    EXPECT_EQ(Piece(1, 0)->GetPosX(), 340);
    EXPECT_EQ(Piece(1, 0)->GetPosY(), 300);
    EXPECT_EQ(Piece(0, 1)->GetPosX(), 300);
    EXPECT_EQ(Piece(0, 1)->GetPosY(), 340);
}

TEST_F(BoardConnection, CompletedFrameIsPinnedToThePictureUsingItsPixelSize) {
    // A 120 x 120 picture drawn at half size: the frame still goes where the
    // picture's own pixels put it.
    board->pictureSprite = new JSPRITE(fake.MakeTexture(120, 120));
    board->pictureSprite->SetSize(0.5f, 0.5f);
    std::vector<PUZZLE_PIECES*> ring;
    for (PUZZLE_PIECES* p : board->grid)
        if (p->border) ring.push_back(p);
    Group(ring);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) Place(Piece(c, r), static_cast<float>(100 + 40 * c), static_cast<float>(100 + 40 * r));
    board->regBr = 1;
    board->regF = 2;
    board->regFinishP = 8;
    Frame();
    const JST::iPOINT c = GAME::PUZZLE_PIECES_SYSTEM::ScreenCentre();
    EXPECT_EQ(Piece(0, 0)->GetPosX(), c.x - 60 + 20);
    EXPECT_EQ(Piece(0, 0)->GetPosY(), c.y - 60 + 20);
    EXPECT_EQ(Piece(2, 2)->GetPosX(), c.x - 60 + 100);
    EXPECT_EQ(board->regBr, 1);
}


TEST_F(BoardConnection, PlacesOnAPictureOfOddSizeKeepTheHalfPixelUntilTheEnd) {
    // A 121 x 91 picture centred on the screen: its left edge lies at
    // cx - 60.5, so the corner piece's place is trunc(cx - 60.5 + 20).
    board->pictureSprite = new JSPRITE(fake.MakeTexture(121, 91));
    const JST::iPOINT c = GAME::PUZZLE_PIECES_SYSTEM::ScreenCentre();
    const int x0 = c.x - 41, y0 = c.y - 26;

    // The fast collector puts a piece exactly there.
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.FastCollector = 1;
    board->settings = &record;
    PUZZLE_PIECES* p = Piece(1, 1);
    Place(p, static_cast<float>(x0 + 40 + 3), static_cast<float>(y0 + 40 + 2));
    ASSERT_TRUE(board->TestFastCollector(IndexOf(p)));
    EXPECT_EQ(p->GetPosX(), x0 + 40);
    EXPECT_EQ(p->GetPosY(), y0 + 40);

    // The completed frame is pinned there too.
    std::vector<PUZZLE_PIECES*> ring;
    for (PUZZLE_PIECES* q : board->grid)
        if (q->border) ring.push_back(q);
    Group(ring);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            if (Piece(k, r)->border) Place(Piece(k, r), static_cast<float>(100 + 40 * k), static_cast<float>(100 + 40 * r));
    board->regBr = 1;
    board->regF = 2;
    board->regFinishP = 8;
    board->BorderToCenter();
    EXPECT_EQ(Piece(0, 0)->GetPosX(), x0);
    EXPECT_EQ(Piece(0, 0)->GetPosY(), y0);
    EXPECT_EQ(Piece(2, 2)->GetPosX(), x0 + 80);
}

}  // namespace
}  // namespace boardtest
