// The little preview frame: its layout, zoom buttons, the codes it answers the
// mouse with, the edges it is kept within, and the board dragging and closing it.
#include "board/fluing_frame.h"
#include "tools_fixture.h"
#include "widgets/button_map4.h"

namespace boardtest {
namespace {

using GAME::FLUING_FRAME;

// Each test gets a fresh frame sized for the test picture; `frame` points to the board's frame,
// and the board keeps it.
class LitleFrameTest : public ToolsTest {
protected:
    LitleFrameTest() {
        board->CreateLitleFrame(kPictureW, kPictureH);
        frame = board->litleFrame;
    }
    // One update of the frame alone, then the input ageing.
    int Step() {
        const int r = frame->Update(0, 0.0f);
        fake.AgeInput();
        return r;
    }
    FLUING_FRAME* frame = nullptr;
};

// At zoom 0.6 the shown picture is 120 x 90; the frame starts 150 pixels left of the 1024-pixel
// right edge, 50 pixels down.
TEST_F(LitleFrameTest, StartsAtTheTopRightAtZoomTwoWithItsButtonsOnTop) {
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->pos.x, 1024.0f - 150.0f);
    EXPECT_FLOAT_EQ(frame->pos.y, 50.0f);
    EXPECT_FLOAT_EQ(frame->zoom, 0.6f);
    EXPECT_EQ(frame->shownW, 120);
    EXPECT_EQ(frame->shownH, 90);
    EXPECT_EQ(frame->zoom2->GetState(), JBUTTONMAP4::STATE_DISABLED);
    EXPECT_EQ(frame->zoom1->GetState(), JBUTTONMAP4::STATE_NORMAL);
    const float x = frame->pos.x, y = frame->pos.y;
    const float half = kFrameButton / 2.0f;
    // The zoom buttons' centres are half a button in from the frame's left and top edges, one
    // button width apart.
    EXPECT_FLOAT_EQ(frame->zoom1->pos.x, x + half);
    EXPECT_FLOAT_EQ(frame->zoom2->pos.x, x + kFrameButton + half);
    EXPECT_FLOAT_EQ(frame->zoom3->pos.x, x + 2 * kFrameButton + half);
    EXPECT_FLOAT_EQ(frame->zoom1->pos.y, y + half);
    // The close button sits on the top edge, at the right edge of the shown picture (x + 120).
    EXPECT_FLOAT_EQ(frame->close->pos.x, x + 120.0f);
    EXPECT_FLOAT_EQ(frame->close->pos.y, y);
}

// Zooms 1, 2 and 3 give scales 0.3, 0.6 and 0.9; they are run in the order 1, 3, 2, so the frame
// ends at its starting zoom.
TEST_F(LitleFrameTest, ZoomButtonsSetTheirZoomAndShowTheChosenOneDisabled) {
    const struct {
        int zoom;
        float scale;
        JBUTTONMAP4* FLUING_FRAME::*chosen;
    } cases[] = {{1, 0.3f, &FLUING_FRAME::zoom1}, {3, 0.9f, &FLUING_FRAME::zoom3}, {2, 0.6f, &FLUING_FRAME::zoom2}};
    for (const auto& c : cases) {
        frame->SetSize(c.zoom);
        EXPECT_FLOAT_EQ(frame->zoom, c.scale);
        EXPECT_EQ(frame->shownW, static_cast<int>(kPictureW * c.scale));
        // The members are walked as pointers to members, so exactly the chosen button is disabled
        // and the other two are not.
        for (JBUTTONMAP4* FLUING_FRAME::*b : {&FLUING_FRAME::zoom1, &FLUING_FRAME::zoom2, &FLUING_FRAME::zoom3})
            EXPECT_EQ((frame->*b)->GetState() == JBUTTONMAP4::STATE_DISABLED, b == c.chosen) << c.zoom;
    }
}

TEST_F(LitleFrameTest, AnswersTheMouseWithItsCodes) {
    // Each click is two steps, one after the press and one after the release; the code of the
    // release step is the one returned.
    auto clickOn = [&](const JBUTTONMAP4* b) {
        MoveMouse(static_cast<int>(b->pos.x), static_cast<int>(b->pos.y));
        LeftDown();
        Step();
        LeftUp();
        return Step();
    };
    EXPECT_EQ(clickOn(frame->zoom1), 1);
    // Between clicks the zoom is changed so the next button to be clicked is enabled; only zoom 2
    // is clicked while disabled.
    frame->SetSize(1);
    EXPECT_EQ(clickOn(frame->zoom3), 3);
    frame->SetSize(2);
    EXPECT_EQ(clickOn(frame->zoom2), 2) << "a disabled zoom button still clicks";
    EXPECT_EQ(clickOn(frame->close), 5);

    // Mouse outside: nothing. Over the picture: taken (-3). A press there: a drag.
    MoveMouse(100, 600);
    EXPECT_EQ(Step(), 0);
    // A point 60 pixels right of and below the frame's corner lies on the 120 x 90 picture.
    const int mx = static_cast<int>(frame->pos.x) + 60, my = static_cast<int>(frame->pos.y) + 60;
    MoveMouse(mx, my);
    EXPECT_EQ(Step(), -3);
    LeftDown();
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Step(), 4) << "held";
    LeftUp();
    EXPECT_EQ(Step(), -3) << "released over the frame";
    // The right button starts a drag just like the left one.
    RightDown();
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Step(), 4);
    RightUp();
    Step();
    MoveMouse(10, 700);
    // Once the mouse leaves the frame, the frame answers 0 and the drag flag is cleared.
    EXPECT_EQ(Step(), 0);
    EXPECT_FALSE(frame->drag);
}

TEST_F(LitleFrameTest, StaysOnTheScreen) {
    frame->Move(5000, 5000);
    // With the 120 x 90 picture the right limit is 1024 - 120 - 20 = 884, and the bottom limit is
    // 768 - 90 = 678.
    EXPECT_FLOAT_EQ(frame->pos.x, 1024.0f - 120.0f - 20.0f) << "the right edge less 20 pixels";
    EXPECT_FLOAT_EQ(frame->pos.y, 768.0f - 90.0f) << "the bottom edge";
    frame->Move(-5000, -5000);
    EXPECT_FLOAT_EQ(frame->pos.x, 0.0f);
    EXPECT_FLOAT_EQ(frame->pos.y, 0.0f);
}

TEST_F(LitleFrameTest, TheBoardDragsItWithTheMouseAndClosesItWithItsButton) {
    MakeGrid(3, 3);
    // While fly is set, the board passes the mouse to the frame, and Frame answers 0 as long as
    // the frame is dragged.
    board->fly = true;
    const float x0 = frame->pos.x, y0 = frame->pos.y;
    MoveMouse(static_cast<int>(x0) + 60, static_cast<int>(y0) + 60);
    EXPECT_EQ(Frame(), 0);
    LeftDown();
    EXPECT_EQ(Frame(), 0);
    EXPECT_FLOAT_EQ(frame->pos.x, x0) << "a press alone does not move it";
    // The frame follows the mouse step by step; the drag ends if the mouse
    // leaves it.
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of -10 and +3 pixels move the mouse by (-100, +30), and the frame follows by
        // the same amount.
        MoveMouse(static_cast<int>(x0) + 60 - 10 * i, static_cast<int>(y0) + 60 + 3 * i);
        EXPECT_EQ(Frame(), 0);
    }
    EXPECT_FLOAT_EQ(frame->pos.x, x0 - 100.0f);
    EXPECT_FLOAT_EQ(frame->pos.y, y0 + 30.0f);
    EXPECT_EQ(board->held, 0) << "no piece is picked under the frame";
    LeftUp();
    Frame();

    MoveMouse(static_cast<int>(frame->close->pos.x), static_cast<int>(frame->close->pos.y));
    LeftDown();
    Frame();
    LeftUp();
    // Clicking close makes the board's Frame return kLitleFrameClosed and clears fly.
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kLitleFrameClosed);
    EXPECT_FALSE(board->fly);
}

TEST_F(LitleFrameTest, TheBoardDrawsThePictureWhereTheFrameStands) {
    float x = 0, y = 0, zoom = 0;
    frame->Move(-5000, 0);
    // The board reads the frame's clamped position and zoom: x is pulled to 0, and y keeps its
    // starting 50.
    ASSERT_TRUE(board->LitleFramePlace(&x, &y, &zoom));
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
    EXPECT_FLOAT_EQ(zoom, 0.6f);
}

}  // namespace
}  // namespace boardtest
