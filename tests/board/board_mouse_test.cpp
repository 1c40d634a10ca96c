// Mouse play: picking the topmost piece, dragging groups, turning, the rubber
// band and selections.
#include "board_fixture.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_PIECES;
using GAME::PUZZLE_PIECES_SYSTEM;

class BoardMouse : public BoardTest {};

TEST_F(BoardMouse, PressPicksTheTopmostPieceUnderTheMouseAndRaisesIt) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* front = Piece(0, 1);  // index 3
    PUZZLE_PIECES* back = Piece(2, 1);   // index 5
    Place(front, 400, 400);
    Place(back, 410, 405);
    EXPECT_EQ(board->WhoIn(405, 402), 4);
    EXPECT_EQ(board->WhoIn(440, 420), 0);  // outside both outlines

    MoveMouse(405, 402);
    LeftDown();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(IndexOf(front), 0);
    EXPECT_EQ(board->held, 1);
    EXPECT_EQ(front->liftDir, 1);
    EXPECT_EQ(back->liftDir, 0);
    EXPECT_FALSE(board->selecting);
}

TEST_F(BoardMouse, BorderOnlyModeSkipsInnerLoosePiecesButNotGroupedOnes) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* inner = Piece(1, 1);
    PUZZLE_PIECES* edge = Piece(0, 2);
    board->drawOrder.erase(board->drawOrder.begin() + IndexOf(inner));
    board->drawOrder.push_front(inner);
    Place(inner, 400, 400);
    Place(edge, 400, 400);
    board->borderOnly = true;
    EXPECT_EQ(board->WhoIn(400, 400), IndexOf(edge) + 1);

    Group({inner, Piece(1, 0)});
    EXPECT_EQ(board->WhoIn(400, 400), 1);
}

TEST_F(BoardMouse, PressOnAGroupRaisesTheWholeGroupKeepingItsOrder) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* a = Piece(1, 2);
    PUZZLE_PIECES* b = Piece(2, 2);
    Group({a, b});
    Place(a, 400, 400);
    Place(b, 440, 400);
    MoveMouse(441, 400);
    LeftDown();
    Frame();
    EXPECT_EQ(IndexOf(a), 0);
    EXPECT_EQ(IndexOf(b), 1);
    EXPECT_EQ(board->held, 2);  // b, looked up again after the raise
    EXPECT_EQ(a->liftDir, 1);
    EXPECT_EQ(b->liftDir, 1);
}

TEST_F(BoardMouse, DraggingAGroupMovesEveryMemberByTheMouseStep) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* a = Piece(0, 0);
    PUZZLE_PIECES* b = Piece(1, 0);
    PUZZLE_PIECES* loose = Piece(2, 2);
    const int g = Group({a, b});
    Place(a, 300, 300);
    Place(b, 340, 300);
    const float lx = loose->sprite->pos.x, ly = loose->sprite->pos.y;

    MoveMouse(300, 300);
    LeftDown();
    Frame();
    MoveMouse(317, 289);
    Frame();
    MoveMouse(330, 320);
    Frame();
    EXPECT_FLOAT_EQ(a->sprite->pos.x, 330);
    EXPECT_FLOAT_EQ(a->sprite->pos.y, 320);
    EXPECT_FLOAT_EQ(b->sprite->pos.x, 370);
    EXPECT_FLOAT_EQ(b->sprite->pos.y, 320);
    EXPECT_FLOAT_EQ(loose->sprite->pos.x, lx);
    EXPECT_FLOAT_EQ(loose->sprite->pos.y, ly);

    LeftUp();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(board->held, 0);
    EXPECT_EQ(board->dropGroup, g);
    EXPECT_EQ(a->liftDir, -1);
    EXPECT_EQ(b->liftDir, -1);
}

TEST_F(BoardMouse, CompletedFrameCannotBeDraggedTurnedOrMoved) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* corner = Piece(0, 0);
    PUZZLE_PIECES* next = Piece(1, 0);
    const int g = Group({corner, next});
    board->regBr = 1;
    board->regF = 3;
    Place(corner, 300, 300);
    Place(next, 340, 300);
    board->MoveStr(g, 10, 10);
    EXPECT_FLOAT_EQ(next->sprite->pos.x, 340);

    MoveMouse(340, 300);
    LeftDown();
    Frame();
    EXPECT_EQ(board->held, 0);
    EXPECT_TRUE(board->selecting);  // a rubber band instead
    LeftUp();
    Frame();

    board->rt = true;
    MoveMouse(340, 300);
    RightDown();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(next->turnProgress, 0.0f);
}

TEST_F(BoardMouse, RightPressTurnsALoosePieceAQuarterAboutTheMouse) {
    MakeGrid(3, 3);
    board->rt = true;
    PUZZLE_PIECES* p = Piece(2, 1);
    Place(p, 300, 300);
    MoveMouse(310, 300);
    RightDown();
    EXPECT_EQ(Frame(), PUZZLE_PIECES_SYSTEM::kHintEnded);  // not a hint piece
    EXPECT_GT(p->turnProgress, 0.0f);
    RightUp();
    for (int i = 0; i < 20 && p->turnProgress > 0.0f; ++i) Frame(0.02f);
    EXPECT_FLOAT_EQ(p->sprite->pos.x, 310);
    EXPECT_FLOAT_EQ(p->sprite->pos.y, 290);
}

TEST_F(BoardMouse, TurningAHintPieceKeepsTheHint) {
    MakeGrid(3, 3);
    board->rt = true;
    PUZZLE_PIECES* p = Piece(2, 1);
    board->hintA = JST::iPOINT(2, 1);
    board->hintOn = true;
    p->hint = true;
    Place(p, 300, 300);
    MoveMouse(300, 300);
    RightDown();
    EXPECT_EQ(Frame(), 0);
    EXPECT_TRUE(board->hintOn);
    EXPECT_TRUE(p->hint);
    // The rest of the frame's mouse play still ran: the hover lit the piece.
    EXPECT_TRUE(p->highlight);
}

TEST_F(BoardMouse, RightPressWithoutTurningAllowedChangesNothing) {
    MakeGrid(3, 3);
    board->rt = false;
    PUZZLE_PIECES* p = Piece(2, 1);
    Place(p, 300, 300);
    MoveMouse(300, 300);
    RightDown();
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(p->trt, 0);
}

TEST_F(BoardMouse, RightPressTurnsEveryMemberOfAGroupAboutTheMouse) {
    MakeGrid(3, 3);
    board->rt = true;
    PUZZLE_PIECES* a = Piece(1, 1);
    PUZZLE_PIECES* b = Piece(2, 1);
    Group({a, b});
    Place(a, 300, 300);
    Place(b, 340, 300);
    MoveMouse(300, 300);
    RightDown();
    Frame();
    RightUp();
    for (int i = 0; i < 20 && a->turnProgress > 0.0f; ++i) Frame(0.02f);
    EXPECT_EQ(a->trt, 1);
    EXPECT_EQ(b->trt, 1);
    EXPECT_FLOAT_EQ(a->sprite->pos.x, 300);
    EXPECT_FLOAT_EQ(a->sprite->pos.y, 300);
    EXPECT_FLOAT_EQ(b->sprite->pos.x, 300);  // one cell right became one cell below
    EXPECT_FLOAT_EQ(b->sprite->pos.y, 340);
}

TEST_F(BoardMouse, HoverLightsThePieceUnderThePointerOnlyWhileItIsInTheWindow) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* p = Piece(2, 1);
    Place(p, 300, 300);
    MoveMouse(300, 300);
    fake.window().SetPointer(300, 300, 0);
    Frame();
    ASSERT_TRUE(p->highlight);
    platform::WindowEvent e;
    e.type = platform::WindowEvent::Type::MouseLeave;
    fake.WindowEvent(e);
    Frame();
    EXPECT_FALSE(p->highlight);
    e.type = platform::WindowEvent::Type::MouseEnter;
    fake.WindowEvent(e);
    Frame();
    EXPECT_TRUE(p->highlight);
}

TEST_F(BoardMouse, MagnifierPressOnlySwitchesItOff) {
    MakeGrid(3, 3);
    board->magnifier = true;
    Place(Piece(2, 2), 300, 300);
    MoveMouse(300, 300);
    LeftDown();
    EXPECT_EQ(Frame(), PUZZLE_PIECES_SYSTEM::kMagnifierOff);
    EXPECT_FALSE(board->magnifier);
    EXPECT_EQ(board->held, 0);
    EXPECT_FALSE(board->selecting);
}

TEST_F(BoardMouse, PressWithHelpPendingReportsAndPicksNothing) {
    MakeGrid(3, 3);
    GAME::PUZZLE_PLAYER_PROFILE record;
    record.ShowHelp = 1;
    board->settings = &record;
    board->faqClosed = true;
    PUZZLE_PIECES* p = Piece(2, 2);
    Place(p, 300, 300);
    MoveMouse(300, 300);
    LeftDown();
    EXPECT_EQ(Frame(), PUZZLE_PIECES_SYSTEM::kHelpPending);
    EXPECT_NE(IndexOf(p), 0);
    EXPECT_EQ(p->liftDir, 0);
    EXPECT_EQ(board->held, 0);
}

// A question or dialog takes the mouse in the middle of a drag: the press ends
// as a release would. The release and a right click far away that only the
// dialog saw, or that come after it, leave the piece where it was put down.
TEST_F(BoardMouse, AnEndedPressPutsTheHeldPieceDownForGood) {
    MakeGrid(3, 3);
    board->rt = true;
    PUZZLE_PIECES* p = Piece(2, 1);
    Place(p, 300, 300);
    MoveMouse(300, 300);
    LeftDown();
    Frame();
    MoveMouse(320, 310);
    Frame();
    ASSERT_EQ(board->held, 1);
    ASSERT_EQ(p->liftDir, 1);

    EXPECT_EQ(board->EndPress(), PUZZLE_PIECES_SYSTEM::kNothing);
    EXPECT_EQ(board->held, 0);
    EXPECT_EQ(p->liftDir, -1);
    // Nothing is held any more: ending again changes nothing.
    EXPECT_EQ(board->EndPress(), PUZZLE_PIECES_SYSTEM::kNothing);
    EXPECT_EQ(p->liftDir, -1);

    // The button still held when the dialog has gone, then released.
    MoveMouse(330, 320);
    Frame();
    LeftUp();
    Frame();
    MoveMouse(900, 650);
    RightDown();
    Frame();
    RightUp();
    Frame();
    EXPECT_EQ(p->turnProgress, 0.0f);
    EXPECT_EQ(p->trt, 0);
    EXPECT_FLOAT_EQ(p->sprite->pos.x, 320);
    EXPECT_FLOAT_EQ(p->sprite->pos.y, 310);
}

class BoardBand : public BoardTest {
protected:
    // The rubber band from (x1, y1) to (x2, y2), released; the selected pieces.
    std::vector<PUZZLE_PIECES*> Select(int x1, int y1, int x2, int y2) {
        MoveMouse(x1, y1);
        LeftDown();
        Frame();
        MoveMouse(x2, y2);
        Frame();
        Frame();
        LeftUp();
        Frame();
        std::vector<PUZZLE_PIECES*> out;
        for (PUZZLE_PIECES* p : board->grid)
            if (p->selected) out.push_back(p);
        return out;
    }
    void SetUp() override {
        MakeGrid(3, 3);
        // Everything far away except the pieces a test puts into the band area.
        for (PUZZLE_PIECES* p : board->grid) Place(p, 900, 650);
    }
};

TEST_F(BoardBand, TwoLoosePiecesStaySelected) {
    Place(Piece(1, 1), 300, 300);
    Place(Piece(2, 1), 360, 320);
    EXPECT_EQ(Select(250, 250, 400, 400).size(), 2u);
    EXPECT_FALSE(board->selecting);
}

TEST_F(BoardBand, OneLoosePieceOrOneGroupAloneLeavesNothingSelected) {
    Place(Piece(1, 1), 300, 300);
    EXPECT_TRUE(Select(250, 250, 400, 400).empty());

    Group({Piece(1, 1), Piece(2, 1)});
    Place(Piece(2, 1), 340, 300);
    EXPECT_TRUE(Select(250, 250, 400, 400).empty());
}

TEST_F(BoardBand, APieceOfAGroupSelectsTheWholeGroup) {
    Group({Piece(1, 1), Piece(2, 1)});
    Place(Piece(1, 1), 300, 300);  // its partner lies outside the band
    Place(Piece(1, 2), 330, 330);
    const auto sel = Select(250, 250, 400, 400);
    ASSERT_EQ(sel.size(), 3u);
    EXPECT_TRUE(Piece(2, 1)->selected);
}

TEST_F(BoardBand, PiecesOfTheCompletedFrameAndFadedPiecesAreNotSelected) {
    Group({Piece(0, 0), Piece(1, 0)});
    board->regBr = 1;
    board->regF = 5;
    Place(Piece(0, 0), 300, 300);
    Place(Piece(1, 1), 320, 320);
    Place(Piece(2, 2), 340, 340);
    Piece(2, 2)->alpha = 0.5f;
    Place(Piece(2, 1), 360, 360);
    const auto sel = Select(250, 250, 400, 400);
    EXPECT_EQ(sel.size(), 2u);
    EXPECT_FALSE(Piece(0, 0)->selected);
    EXPECT_FALSE(Piece(2, 2)->selected);
}

TEST_F(BoardBand, BandBegunInTheOpenPocketSelectsOnlyPocketPieces) {
    board->pocketOpen = true;
    Place(Piece(1, 1), 300, 300);
    Place(Piece(2, 1), 320, 300);
    Place(Piece(1, 2), 340, 340);
    Piece(1, 1)->BK = 1;
    Piece(2, 1)->BK = 1;
    board->mouseInPocket = true;
    auto sel = Select(250, 250, 400, 400);
    EXPECT_EQ(sel.size(), 2u);
    EXPECT_FALSE(Piece(1, 2)->selected);

    board->ResetAllocation();
    board->mouseInPocket = false;
    Place(Piece(2, 2), 360, 360);
    sel = Select(250, 250, 400, 400);
    EXPECT_EQ(sel.size(), 2u);
    EXPECT_TRUE(Piece(1, 2)->selected);
    EXPECT_TRUE(Piece(2, 2)->selected);
}

TEST_F(BoardBand, ASelectionMovesAsOneAndStaysInsideThePlayArea) {
    Place(Piece(1, 1), 300, 300);
    Place(Piece(2, 1), 360, 320);
    ASSERT_EQ(Select(250, 250, 400, 400).size(), 2u);
    MoveMouse(300, 300);
    LeftDown();
    Frame();
    EXPECT_EQ(IndexOf(Piece(1, 1)) + IndexOf(Piece(2, 1)), 1);  // both raised to the front
    MoveMouse(320, 310);
    Frame();
    EXPECT_FLOAT_EQ(Piece(1, 1)->sprite->pos.x, 320);
    EXPECT_FLOAT_EQ(Piece(2, 1)->sprite->pos.x, 380);
    EXPECT_FLOAT_EQ(Piece(2, 1)->sprite->pos.y, 330);

    // A step that would take a resting member past the play area's edge less
    // half a cell is dropped for that member only.
    Piece(2, 1)->lift = 0.0f;
    Piece(2, 1)->liftDir = 0;
    Place(Piece(2, 1), 950, 330);  // right edge 974 - 20
    board->MoveVstr(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(Piece(2, 1)->sprite->pos.x, 950);
    EXPECT_FLOAT_EQ(Piece(1, 1)->sprite->pos.x, 330);
}

// A question or dialog takes the mouse while a rubber band is drawn: the
// band closes as on a release, keeping what it selected, and a button still
// held after the dialog draws no band.
TEST_F(BoardBand, AnEndedPressClosesTheBand) {
    Place(Piece(1, 1), 300, 300);
    Place(Piece(2, 1), 360, 320);
    MoveMouse(250, 250);
    LeftDown();
    Frame();
    MoveMouse(400, 400);
    Frame();
    Frame();
    ASSERT_TRUE(board->selecting);

    board->EndPress();
    EXPECT_FALSE(board->selecting);
    EXPECT_TRUE(Piece(1, 1)->selected);
    EXPECT_TRUE(Piece(2, 1)->selected);

    MoveMouse(600, 500);
    Frame();
    EXPECT_FALSE(board->selecting);
    EXPECT_EQ(board->bandEnd.x, 0);
    EXPECT_EQ(board->bandEnd.y, 0);
    LeftUp();
    Frame();
    EXPECT_TRUE(Piece(1, 1)->selected);
    EXPECT_TRUE(Piece(2, 1)->selected);
}

TEST_F(BoardBand, LoosePieceDroppedOnTheClosedPocketGoesIntoIt) {
    PUZZLE_PIECES* p = Piece(1, 1);
    Place(p, 300, 300);
    MoveMouse(300, 300);
    LeftDown();
    Frame();
    board->mouseInPocket = true;
    LeftUp();
    EXPECT_EQ(Frame(), PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_EQ(p->BK, 1);
    EXPECT_GE(p->GetPosX(), 0);
    EXPECT_LE(p->GetPosX(), 600 - 40);
    EXPECT_LE(p->GetPosY(), 460 - 40);

    // A pocket smaller than a cell still gives a place: its corner.
    board->pocketSize = JST::iPOINT(10, 10);
    board->mouseInPocket = false;
    PUZZLE_PIECES* q = Piece(2, 2);
    Place(q, 500, 500);
    MoveMouse(500, 500);
    LeftDown();
    Frame();
    board->mouseInPocket = true;
    LeftUp();
    EXPECT_EQ(Frame(), PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_EQ(q->BK, 1);
    EXPECT_EQ(q->GetPosX(), 0);
    EXPECT_EQ(q->GetPosY(), 0);
}

}  // namespace
}  // namespace boardtest

namespace boardtest {
namespace {

class BoardOrder : public BoardTest {
protected:
    void SetUp() override { MakeGrid(3, 3); }
};

TEST_F(BoardOrder, CompletedFrameStaysBehindEverythingDroppedLater) {
    // The frame: the eight border pieces in one group at the back.
    std::vector<GAME::PUZZLE_PIECES*> ring;
    for (GAME::PUZZLE_PIECES* p : board->grid)
        if (p->border) ring.push_back(p);
    const int frame = Group(ring);
    board->SwapStrUp(frame, false);
    board->regBr = 1;
    board->regF = 2;
    board->regFinishP = 8;
    // A group of one inner piece sent to the back lands just in front of it.
    GAME::PUZZLE_PIECES* inner = Piece(1, 1);
    const int g = Group({inner});
    board->SwapStrUp(g, true);
    EXPECT_EQ(IndexOf(inner), 0);
    EXPECT_EQ(inner->liftDir, -1);
    for (int i = 1; i < 9; ++i) EXPECT_EQ(board->drawOrder[static_cast<size_t>(i)]->nstr, frame);

    // A loose piece sent back lands behind the loose ones, in front of groups.
    inner->nstr = 0;
    const int at = board->SwapDown(0);
    EXPECT_EQ(at, 1);
    EXPECT_EQ(IndexOf(inner), 0);
}

TEST_F(BoardOrder, PickingAnotherPieceEndsTheHint) {
    board->hintOn = true;
    board->hintA = JST::iPOINT(1, 1);
    board->hintB = JST::iPOINT(2, 1);
    Piece(1, 1)->hint = Piece(2, 1)->hint = true;
    GAME::PUZZLE_PIECES* other = Piece(2, 2);
    Place(other, 300, 300);
    MoveMouse(300, 300);
    LeftDown();
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_FALSE(board->hintOn);
    EXPECT_FALSE(Piece(1, 1)->hint);
    EXPECT_EQ(IndexOf(other), 0);
}

TEST_F(BoardOrder, DroppingALoosePieceOnItsNeighbourConnectsAndEndsTheHint) {
    Place(Piece(0, 1), 300, 300);
    GAME::PUZZLE_PIECES* p = Piece(1, 1);
    Place(p, 500, 500);
    MoveMouse(500, 500);
    LeftDown();
    Frame();
    MoveMouse(345, 303);
    Frame();
    LeftUp();
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_NE(p->nstr, 0);
    EXPECT_EQ(p->nstr, Piece(0, 1)->nstr);
    EXPECT_EQ(p->GetPosX(), 340);
    EXPECT_EQ(p->GetPosY(), 300);
    EXPECT_EQ(board->regCg, 1);
    EXPECT_EQ(board->held, 0);
}

}  // namespace
}  // namespace boardtest
