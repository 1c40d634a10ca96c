// The pocket: its button, sliding open and shut, the area the mouse finds it
// in, and pieces put into it and taken out.
#include "board/puzzle_pocket.h"
#include "tools_fixture.h"
#include "widgets/button_map4.h"

namespace boardtest {
namespace {

// Fixture over ToolsTest. pocket() reaches the board's own pocket by reference, so every check
// sees the live panel and button that Click and Frame act on.
class PocketTest : public ToolsTest {
protected:
    PUZZLE_POCKET& pocket() { return *board->pocket; }
    // Steps the board frame by frame at a fixed dt. At the default 0.05 s, Run(8) covers 0.4 s and
    // Run(12) covers 0.6 s, which is enough for a full slide either way.
    void Run(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) Frame(dt);
    }
};

// The button's x position equals this value as well, so the button's centre is at twice this
// offset from the panel origin.
constexpr int kButton = kPocketButton / 2;  // the button's centre, both axes

TEST_F(PocketTest, LaysItselfOutFromTheScreenAndItsImages) {
    // Each inner size is the outer size less kPocketCorner.
    EXPECT_EQ(pocket().width, 614);
    EXPECT_EQ(pocket().height, 460);
    EXPECT_EQ(pocket().innerW, 614 - kPocketCorner);
    EXPECT_EQ(pocket().innerH, 460 - kPocketCorner);
    EXPECT_FLOAT_EQ(pocket().x, 20.0f);
    EXPECT_FLOAT_EQ(pocket().y, 20.0f);
    EXPECT_FLOAT_EQ(pocket().button->pos.x, static_cast<float>(kButton));
    EXPECT_FALSE(board->PocketOpen());
    // Closed, the pocket's pieces are drawn shifted up and left with the panel.
    EXPECT_FLOAT_EQ(board->PocketShift().x, 20.0f - 574.0f);
    // The shift is the closed position minus the open one: (20 - 574, 20 - 420) = (-554, -400).
    // Once the pocket is fully open it falls to (0, 0).
    EXPECT_FLOAT_EQ(board->PocketShift().y, 20.0f - 420.0f);
}

TEST_F(PocketTest, AClickOpensItAndItSlidesOutInAboutHalfASecond) {
    EXPECT_EQ(Click(kButton, kButton), 0);
    EXPECT_TRUE(board->regGVN) << "the pocket counts as used";
    EXPECT_TRUE(board->PocketOpen());
    EXPECT_TRUE(board->PocketSliding());
    EXPECT_EQ(pocket().button->GetState(), JBUTTONMAP4::STATE_DISABLED);

    // At 0.4 s the pocket is still moving. Three more frames bring it to 0.55 s, and by then it
    // has stopped at (574, 420).
    Run(8);  // 0.4 s
    EXPECT_TRUE(board->PocketSliding());
    Run(3);
    EXPECT_FALSE(board->PocketSliding());
    EXPECT_FLOAT_EQ(pocket().x, 574.0f);
    EXPECT_FLOAT_EQ(pocket().y, 420.0f);
    EXPECT_FLOAT_EQ(board->PocketShift().x, 0.0f);
    EXPECT_FLOAT_EQ(board->PocketShift().y, 0.0f);
    EXPECT_EQ(pocket().button->GetState(), JBUTTONMAP4::STATE_DISABLED) << "disabled while open";

    // The disabled button still answers: it closes again.
    EXPECT_EQ(Click(kButton, kButton), 0);
    // The close flag changes on the click itself; Run(12) then carries the panel back to (20, 20).
    EXPECT_FALSE(board->PocketOpen());
    Run(12);
    EXPECT_FALSE(board->PocketSliding());
    EXPECT_FLOAT_EQ(pocket().x, 20.0f);
    EXPECT_FLOAT_EQ(pocket().y, 20.0f);
    EXPECT_NE(pocket().button->GetState(), JBUTTONMAP4::STATE_DISABLED);
}

TEST_F(PocketTest, AClickWhileSlidingOpenClosesFromWhereItStands) {
    Click(kButton, kButton);
    // Two frames in, the panel lies somewhere between 100 and 500. The next click sets slide to
    // -1, and the panel heads back from that point.
    Run(2);
    const float x = pocket().x;
    ASSERT_GT(x, 100.0f);
    ASSERT_LT(x, 500.0f);
    Click(kButton, kButton);
    EXPECT_FALSE(board->PocketOpen());
    EXPECT_EQ(pocket().slide, -1);
    EXPECT_LT(pocket().x, x + 1.0f) << "it turns back, it does not jump open first";
    EXPECT_GT(pocket().x, 20.0f);
    Run(12);
    EXPECT_FLOAT_EQ(pocket().x, 20.0f);
}

// While the left button is held over it, each Update returns -2 rather than 0. Once the mouse
// moves to (300, 300), Update returns 0, and releasing there leaves open false.
TEST_F(PocketTest, HoldingTheButtonReportsItsOwnCode) {
    MoveMouse(kButton, kButton);
    LeftDown();
    fake.SetDt(0.01f);
    EXPECT_EQ(pocket().Update(), -2);
    fake.AgeInput();
    EXPECT_EQ(pocket().Update(), -2);
    fake.AgeInput();
    // Leaving the button while holding cancels the click.
    MoveMouse(300, 300);
    EXPECT_EQ(pocket().Update(), 0);
    fake.AgeInput();
    LeftUp();
    EXPECT_EQ(pocket().Update(), 0);
    EXPECT_FALSE(pocket().open);
}

TEST_F(PocketTest, TheMouseFindsTheButtonClosedAndTheWholePanelOpen) {
    struct Case {
        int x, y;
        bool closed, open;
    };
    // Closed, only the button square answers: 48 hits and 49 misses on either axis. Open, the
    // whole panel answers up to 612 by 458, while 613 or 459 miss, one short of its 614 by 460
    // size.
    const Case cases[] = {
        {0, 0, true, true},     {48, 48, true, true},    {49, 10, false, true},
        {10, 49, false, true},  {612, 458, false, true}, {613, 100, false, false},
        {100, 459, false, false},
    };
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        EXPECT_EQ(board->MouseInPocket(), c.closed) << c.x << "," << c.y << " closed";
    }
    Click(kButton, kButton);
    Run(12);
    for (const Case& c : cases) {
        MoveMouse(c.x, c.y);
        EXPECT_EQ(board->MouseInPocket(), c.open) << c.x << "," << c.y << " open";
    }
}

// Piece (1, 1) is dragged onto the closed button at (30, 30). On release, BK becomes 1 and the
// piece is placed within 614 - 40 by 460 - 40.
TEST_F(PocketTest, APieceDroppedOnTheClosedButtonGoesIntoThePocketAndComesOutWhenOpen) {
    MakeGrid(3, 3);
    GAME::PUZZLE_PIECES* p = Piece(1, 1);
    const int px = p->GetPosX(), py = p->GetPosY();
    MoveMouse(px, py);
    LeftDown();
    Frame();
    MoveMouse(30, 30);
    Frame();
    LeftUp();
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kHintEnded);
    EXPECT_EQ(p->BK, 1);
    EXPECT_GE(p->GetPosX(), 0);
    EXPECT_LE(p->GetPosX(), 614 - 40);
    EXPECT_LE(p->GetPosY(), 460 - 40);

    // Closed, it cannot be picked.
    MoveMouse(p->GetPosX() + static_cast<int>(board->PocketShift().x), p->GetPosY());
    // While the pocket is closed, WhoIn reports no piece at the pocket piece's own coordinates.
    EXPECT_EQ(board->WhoIn(p->GetPosX(), p->GetPosY()), 0);

    Click(kButton, kButton);
    Run(12);
    ASSERT_FALSE(board->PocketSliding());
    // Open, it lies where it is drawn; drag it out onto the table.
    const int x = p->GetPosX(), y = p->GetPosY();
    MoveMouse(x, y);
    LeftDown();
    Frame();
    MoveMouse(800, 600);
    Frame();
    LeftUp();
    Frame();
    // Dragging the piece out clears BK and leaves the piece at the drop point's x, 800.
    EXPECT_EQ(p->BK, 0);
    EXPECT_EQ(p->GetPosX(), 800);
}

// A click on the button clears the board's hint flag, each piece's hint and selected flags, and
// the selecting state.
TEST_F(PocketTest, AClickOnTheButtonEndsTheHintAndTheSelection) {
    MakeGrid(3, 3);
    board->hintOn = true;
    Piece(1, 1)->hint = true;
    Piece(0, 0)->selected = true;
    board->selecting = true;
    Click(kButton, kButton);
    EXPECT_FALSE(board->hintOn);
    EXPECT_FALSE(Piece(1, 1)->hint);
    EXPECT_FALSE(Piece(0, 0)->selected);
    EXPECT_FALSE(board->selecting);
}

TEST_F(PocketTest, TheWinClosesAnOpenPocket) {
    Click(kButton, kButton);
    Run(12);
    // PocketClose alone, without a click, sets slide to -1 and returns the panel to (20, 20).
    board->PocketClose();
    EXPECT_FALSE(board->PocketOpen());
    EXPECT_EQ(pocket().slide, -1);
    Run(12);
    EXPECT_FLOAT_EQ(pocket().x, 20.0f);
}

TEST_F(PocketTest, PocketPiecesAreDrawnOverThePanelAndSlideWithIt) {
    MakeGrid(2, 2);
    GAME::PUZZLE_PIECES* p = Piece(1, 1);
    p->BK = 1;
    Place(p, 200.0f, 150.0f);
    const unsigned long piece = p->sprite->GetTexture();
    const unsigned long corner = pocket().corner->GetTexture();
    const unsigned long button = pocket().button->GetTexture();
    // Where the piece's own image (not its shadow) is drawn, and in which order.
    auto render = [&](JST::fPOINT* centre) {
        fake.gfx()->BeginFrame();
        fake.ClearDraws();
        board->Render(0);
        fake.gfx()->EndFrame();
        std::vector<char> order;
        for (const auto& d : fake.draws()) {
            if (d.vertices.size() != 4) continue;
            if (d.texture == corner) order.push_back('c');
            if (d.texture == button) order.push_back('b');
            if (d.texture == piece && (d.vertices[0].color & 0x00FFFFFFu) != 0) {
                order.push_back('p');
                *centre = JST::fPOINT((d.vertices[0].x + d.vertices[2].x) / 2, (d.vertices[0].y + d.vertices[2].y) / 2);
            }
        }
        return std::string(order.begin(), order.end());
    };
    JST::fPOINT closed{0, 0}, open{0, 0};
    EXPECT_EQ(render(&closed), "cpb") << "panel, then its pieces, then the button";
    Click(kButton, kButton);
    Run(12);
    EXPECT_EQ(render(&open), "cpb");
    // The drawn piece moves with the panel by the full slide, 554 by 400, within half a pixel.
    EXPECT_NEAR(open.x - closed.x, 574.0f - 20.0f, 0.5f);
    EXPECT_NEAR(open.y - closed.y, 420.0f - 20.0f, 0.5f);
}

}  // namespace
}  // namespace boardtest
