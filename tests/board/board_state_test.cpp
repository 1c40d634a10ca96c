// The board object: life, states, the per-frame update and its drawing order,
// the fast collector and the tool toggles.
#include <cmath>

#include "board_fixture.h"
#include "board/board_shared.h"
#include "engine/renderer.h"
#include "support/image_files.h"
#include "widgets/particles.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_PIECES;
using GAME::PUZZLE_PIECES_SYSTEM;

class BoardState : public BoardTest {};

// Resetting the fixture's board destroys it, and all three particle pointers must read null
// afterwards; while the board lives, none may be null.
TEST_F(BoardState, ParticleSystemsExistExactlyWhileABoardExists) {
    EXPECT_NE(partHelp, nullptr);
    EXPECT_NE(partGlue, nullptr);
    EXPECT_NE(ePartBullet, nullptr);
    board.reset();
    EXPECT_EQ(partHelp, nullptr);
    EXPECT_EQ(partGlue, nullptr);
    EXPECT_EQ(ePartBullet, nullptr);
}

TEST_F(BoardState, PictureIsCutWhenPlayStarts) {
    // A 200 x 150 picture of one colour, so the cut depends only on the 4:3 shape and the piece
    // count asked for.
    ASSERT_NO_FATAL_FAILURE(testsupport::WritePng("picture.png", 200, 150, 0xFF336699u));

    struct Case {
        int min;
        int cols, rows;
    };
    // Fewer than two pieces on a side are raised to two.
    for (const Case& k : {Case{3, 4, 3}, Case{1, 3, 2}}) {
        SCOPED_TRACE(k.min);
        board.reset(new TestBoard);
        GAME::PUZZLE_PLAYER_PROFILE record;
        board->Init("picture.png", k.min, 0, &record, false, 0.5f, 0);
        EXPECT_EQ(board->PictureSize().x, 200);
        board->DrawGrid(0xFFFFFFFFul, 1, 0);
        // State 2 starts play. The first frame moves to 3 and the second to 4, and the grid is
        // checked only after that.
        board->state = 2;
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(board->state, 3);
        EXPECT_EQ(Frame(), 0);
        EXPECT_EQ(board->state, 4);
        EXPECT_EQ(board->cols, k.cols);
        EXPECT_EQ(board->rows, k.rows);
        const size_t n = static_cast<size_t>(k.cols * k.rows);
        EXPECT_EQ(board->grid.size(), n);
        EXPECT_EQ(board->drawOrder.size(), n);
        // The border is the outer ring of cells: 4 x 3 gives 2 * (4 + 3 - 2) = 10 pieces, and 3 x
        // 2 gives 6. regF starts as one per piece, since every piece is still loose.
        EXPECT_EQ(board->borderPieces.size(), static_cast<size_t>(2 * (k.cols + k.rows - 2)));
        EXPECT_EQ(board->regF, k.cols * k.rows);
        EXPECT_EQ(board->regBr, 2 * (k.cols + k.rows - 2));
    }
}

TEST_F(BoardState, OpenNoticeStopsTimeAndPlay) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* p = Piece(2, 2);
    Place(p, 300, 300);
    // A notice result of 0 means the notice is still open. The frame returns 0, neither clock
    // advances, and the press neither picks nor raises the piece.
    board->noticeResult = 0;
    MoveMouse(300, 300);
    LeftDown();
    EXPECT_EQ(Frame(0.5f), 0);
    EXPECT_EQ(board->regTa, 0.0f);
    EXPECT_EQ(board->regT, 0.0f);
    EXPECT_EQ(board->held, 0);
    EXPECT_NE(IndexOf(p), 0);

    board->noticeResult = 1;  // OK: closed, play goes on next frame
    // The frame that sees OK only records the close (noticeClosed 1). Time runs again from the
    // next frame, so regTa holds one 0.5 s step, not two.
    EXPECT_EQ(Frame(0.5f), 0);
    EXPECT_EQ(board->noticeClosed, 1);
    EXPECT_EQ(Frame(0.5f), 0);
    EXPECT_FLOAT_EQ(board->regTa, 0.5f);

    board->noticeResult = -1;  // Cancel: leave play
    EXPECT_EQ(Frame(0.5f), PUZZLE_PIECES_SYSTEM::kLeave);
    EXPECT_EQ(board->noticeClosed, 2);
}

TEST_F(BoardState, PiecesOutsideThePlayAreaSlideBackHalfACellInside) {
    MakeGrid(3, 3);
    PUZZLE_PIECES* p = Piece(2, 2);
    // The piece is pulled to the area's start plus half a cell (50 + 20 = 70). The first frame
    // moves it only to 20, and it settles within twenty 0.01 s frames.
    Place(p, 10, 300);  // the area starts at 50; half a cell is 20
    Frame(0.01f);
    EXPECT_FLOAT_EQ(p->sprite->pos.x, 20);
    for (int i = 0; i < 20; ++i) Frame(0.01f);
    EXPECT_NEAR(p->sprite->pos.x, 70, 0.01);
    Place(p, 1000, 760);  // past the right and bottom edges (974, 718)
    for (int i = 0; i < 20; ++i) Frame(0.01f);
    EXPECT_NEAR(p->sprite->pos.x, 950, 0.5);
    EXPECT_NEAR(p->sprite->pos.y, 690, 0.5);  // first step at or below 718 - 20
}

// Cells are 40 px and the limit is a third of that in whole pixels, 13. An offset of (10, 5) is
// about 11.2 px and is fixed. (12, 5) is exactly 13 px and is not. A turned piece is never fixed,
// even 1.4 px off.
TEST_F(BoardState, FastCollectorFixesOnlyUprightPiecesNearTheirPlace) {
    struct Case {
        const char* what;
        int trt;
        int dx, dy;
        bool fixed;
    };
    const Case cases[] = {
        {"exactly there", 0, 0, 0, true},
        {"11 px off", 0, 10, 5, true},
        {"13 px off: a third of 40 is 13", 0, 12, 5, false},
        {"turned", 1, 1, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets a fresh board, so a piece fixed in one case cannot carry over. The state
        // is set to play before the grid is made.
        board.reset(new TestBoard);
        board->state = 4;
        MakeGrid(3, 3, 40);
        GAME::PUZZLE_PLAYER_PROFILE record;
        record.FastCollector = 1;
        board->settings = &record;
        // A 120 x 120 picture drawn at half size: places use its own pixels.
        board->pictureSprite = new JSPRITE(fake.MakeTexture(120, 120));
        board->pictureSprite->SetSize(0.5f, 0.5f);
        const JST::iPOINT c = PUZZLE_PIECES_SYSTEM::ScreenCentre();
        // The picture spans its own 120 px, centred on the screen, despite the 0.5 scale. Its left
        // edge is c.x - 60, and column 1's centre lies a cell and a half further on, so px and py
        // equal the screen centre.
        const int px = c.x - 60 + 20 + 40, py = c.y - 60 + 20 + 40;  // the centre piece's place
        PUZZLE_PIECES* p = Piece(1, 1);
        p->trt = k.trt;
        Place(p, static_cast<float>(px + k.dx), static_cast<float>(py + k.dy));
        MoveMouse(px + k.dx, py + k.dy);
        LeftDown();
        Frame();
        LeftUp();
        Frame();
        EXPECT_EQ(p->locked, k.fixed);
        if (k.fixed) {
            EXPECT_EQ(p->GetPosX(), px);
            EXPECT_EQ(p->GetPosY(), py);
            // A fixed piece goes to the back of the nine-piece draw order.
            EXPECT_EQ(IndexOf(p), 8);  // sent behind the loose pieces
        }
    }
}

TEST_F(BoardState, LockedPieceCannotBePickedOrTurned) {
    MakeGrid(3, 3);
    board->rt = true;
    PUZZLE_PIECES* p = Piece(1, 1);
    p->locked = true;
    Place(p, 300, 300);
    MoveMouse(300, 300);
    // A locked piece takes no turn on a right press. A left press then picks nothing and starts a
    // rubber band instead.
    RightDown();
    Frame();
    RightUp();
    Frame();
    EXPECT_EQ(p->turnProgress, 0.0f);
    LeftDown();
    Frame();
    EXPECT_EQ(board->held, 0);
    EXPECT_TRUE(board->selecting);
}

TEST_F(BoardState, BorderOnlyIsRefusedOnceTheBorderWaveHasRun) {
    MakeGrid(3, 3);
    // SetBorder toggles border-only mode and returns the new setting. Once borderWave reads -2, a
    // call is refused and the mode stays off.
    EXPECT_TRUE(board->SetBorder());
    EXPECT_FALSE(board->SetBorder());
    board->borderWave = -2;
    EXPECT_FALSE(board->SetBorder());
    EXPECT_FALSE(board->borderOnly);
}

TEST_F(BoardState, BorderWaveWalksTheBorderOnceAndEnds) {
    MakeGrid(3, 3);
    board->borderWave = 0;
    int steps = 0, last = 0;
    // borderWave counts up from 0 while it walks the border, then ends at -2. last is updated only
    // while the wave is non-negative, so the final jump to -2 is not counted. Eight pieces give
    // seven increases.
    for (int i = 0; i < 500 && board->borderWave >= 0; ++i) {
        Frame(0.01f);
        if (board->borderWave > last) ++steps;
        if (board->borderWave >= 0) last = board->borderWave;
    }
    EXPECT_EQ(board->borderWave, -2);
    EXPECT_EQ(steps, 7);  // through the eight border pieces
}

TEST_F(BoardState, AGroupIsDrawnShadowsFirstSoNoShadowFallsOnItsOwnPieces) {
    MakeGrid(3, 3);
    Group({Piece(0, 0), Piece(1, 0), Piece(2, 0)});
    fake.gfx()->BeginFrame();
    fake.ClearDraws();
    board->RenderPieces();
    fake.gfx()->EndFrame();
    // Draws of the group's textures, in order: shadows are black.
    std::vector<bool> shadow;
    const unsigned long tex[3] = {Piece(0, 0)->sprite->GetTexture(), Piece(1, 0)->sprite->GetTexture(),
                                  Piece(2, 0)->sprite->GetTexture()};
    for (const auto& d : fake.draws()) {
        if (d.vertices.empty()) continue;
        const bool ours = d.texture == tex[0] || d.texture == tex[1] || d.texture == tex[2];
        // Only the alpha byte is masked off. A draw counts as a shadow when its first vertex is
        // black, and draws without vertices or of other textures are skipped.
        if (ours) shadow.push_back((d.vertices[0].color & 0x00FFFFFFu) == 0);
    }
    ASSERT_EQ(shadow.size(), 6u);
    // All three shadows come before any piece of the group.
    EXPECT_EQ(shadow, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(BoardState, HintPiecesSparkleAndAConnectionGlowsForOneSecond) {
    MakeGrid(3, 3);
    board->hintOn = true;
    board->hintA = JST::iPOINT(1, 1);
    board->hintB = JST::iPOINT(2, 1);
    const int before = partHelp->sys.count;
    Frame(0.01f);  // the period is Min x 3 ms: the second frame shoots
    Frame(0.01f);
    // Two 0.01 s frames fire one particle per hint piece. Once hintOn is cleared, further frames
    // add none.
    EXPECT_EQ(partHelp->sys.count - before, 2);  // one for each hint piece
    board->hintOn = false;
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_EQ(partHelp->sys.count - before, 2);  // one for each hint piece

    board->glowGroup = Group({Piece(0, 0), Piece(1, 0)});
    int frames = 0;
    while (board->glowGroup != -1 && frames < 1000) {
        Frame(0.01f);
        ++frames;
    }
    // About 100 frames of 0.01 s pass before glowGroup returns to -1, and glowPhase is reset to 0
    // with it. The 1000-frame cap only stops a glow that never ends.
    EXPECT_NEAR(frames * 0.01, 1.0, 0.03);
    EXPECT_EQ(board->glowPhase, 0.0f);
}

TEST_F(BoardState, HoverHighlightsTheGroupOrPieceUnderTheMouse) {
    MakeGrid(3, 3);
    Group({Piece(1, 1), Piece(2, 1)});
    Place(Piece(1, 1), 300, 300);
    Place(Piece(2, 1), 340, 300);
    Place(Piece(0, 2), 500, 500);
    MoveMouse(300, 300);
    Frame();
    // The hover lights both members of the group under the mouse. Moving to the loose piece clears
    // the group and lights that piece alone.
    EXPECT_TRUE(Piece(1, 1)->highlight);
    EXPECT_TRUE(Piece(2, 1)->highlight);
    EXPECT_FALSE(Piece(0, 2)->highlight);
    MoveMouse(500, 500);
    Frame();
    EXPECT_FALSE(Piece(1, 1)->highlight);
    EXPECT_TRUE(Piece(0, 2)->highlight);
}

}  // namespace
}  // namespace boardtest
