// Saved games: the notice for a game saved in another video mode.
#include <algorithm>
#include <vector>

#include "board/puzzle_message_resolution.h"
#include "saved_game_fixture.h"
#include "support/bitmap_font.h"
#include "support/draw_log.h"
#include "widgets/button_act.h"
#include "widgets/font.h"

namespace boardtest {
namespace {

TEST_F(SavedGameTest, ResumedInAnotherVideoModeTheNoticeOpensAndHoldsPlay) {
    auto a = CutBoard();
    // regTa starts at 10, so the frames below can show whether it moves.
    a->regTa = 10.0f;
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), kMode1024));
    auto same = Resume(kFolder + "1.pzl", kMode1024);
    // Resumed in the mode it was saved in: no notice.
    EXPECT_EQ(same->resNotice, nullptr);

    auto b = Resume(kFolder + "1.pzl", kMode1440);
    ASSERT_EQ(result, 0);
    ASSERT_NE(b->resNotice, nullptr);
    board = std::move(b);
    const PUZZLE_PIECES* p = board->grid[0];
    // Presses on piece 0, trying to pick it up while the notice is open.
    MoveMouse(p->GetPosX(), p->GetPosY());
    LeftDown();
    // Frame gives 0 while the notice is open, even with the button down and half a second passing.
    EXPECT_EQ(Frame(0.5f), 0);
    LeftUp();
    EXPECT_EQ(Frame(0.5f), 0);
    EXPECT_FLOAT_EQ(board->regTa, 10.0f) << "time stands still";
    EXPECT_EQ(board->held, 0) << "nothing can be picked";

    // OK closes it and play goes on.
    BUTTONACT* ok = board->resNotice->ok;
    // Clicks at the OK button's position.
    Click(static_cast<int>(ok->pos.x), static_cast<int>(ok->pos.y));
    EXPECT_EQ(board->resNotice, nullptr);
    Frame(0.5f);
    // With the notice gone, one 0.5 s frame adds 0.5 to regTa: 10 becomes 10.5.
    EXPECT_FLOAT_EQ(board->regTa, 10.5f);
}

TEST_F(SavedGameTest, CancellingTheNoticeLeavesPlay) {
    auto a = CutBoard();
    // Saved with mode 0; this differs from the 1024 x 768 used when resuming, so the notice opens.
    ASSERT_TRUE(a->SavePuzzleState(kFolder.c_str(), 0));
    board = Resume(kFolder + "1.pzl", kMode1024);
    ASSERT_NE(board->resNotice, nullptr) << "saved at the desktop's size (0), resumed at 1024 x 768";
    BUTTONACT* cancel = board->resNotice->cancel;
    // Cancel makes Click return kLeave, and the board is left.
    EXPECT_EQ(Click(static_cast<int>(cancel->pos.x), static_cast<int>(cancel->pos.y)),
              GAME::PUZZLE_PIECES_SYSTEM::kLeave);
    EXPECT_EQ(board->resNotice, nullptr);
}

TEST_F(SavedGameTest, TheNoticeSitsInTheMiddleAndOnlyTheMouseAnswersIt) {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    PUZZLE_MESSAGE_RESOLUTION n;
    VUZ::ifile.ZipClearSelection();
    // (512, 384) is the middle of 1024 x 768.
    EXPECT_FLOAT_EQ(n.pos.x, 512.0f);
    EXPECT_FLOAT_EQ(n.pos.y, 384.0f);
    // The buttons sit a quarter of the notice's height below its centre.
    const float y = 384.0f + kNoticeH * 0.25f;
    // OK sits half an OK width left of the centre and Cancel the same distance right of it.
    EXPECT_FLOAT_EQ(n.ok->pos.x, 512.0f - kOkW / 2);
    EXPECT_FLOAT_EQ(n.cancel->pos.x, 512.0f + kOkW / 2);
    EXPECT_FLOAT_EQ(n.ok->pos.y, y);
    EXPECT_FLOAT_EQ(n.cancel->pos.y, y);
    // The mouse is kept away from both buttons, so only the keys could give an answer.
    MoveMouse(10, 10);
    for (int key : {13, 27}) {
        fake.Key(key, true);
        // Update returns 0 for each key pressed, so neither key answers the notice.
        EXPECT_EQ(n.Update(), 0) << key;
        fake.AgeInput();
        fake.Key(key, false);
    }
    // Drawn: the window, then OK, then Cancel.
    fake.ClearDraws();
    n.Render();
    std::vector<unsigned long> drawn;
    for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) drawn.push_back(d.texture);
    const unsigned long order[] = {n.GetTexture(), n.ok->GetTexture(), n.cancel->GetTexture()};
    auto it = drawn.begin();
    for (unsigned long texture : order) {
        // Each search starts after the previous match, so the three textures must appear in this
        // order, with other draws allowed between them.
        it = std::find(it, drawn.end(), texture);
        ASSERT_NE(it, drawn.end()) << texture << " in order";
        ++it;
    }
}

TEST_F(SavedGameTest, TheNoticeTextIsCentredOnTheWindowAsAWholeBlock) {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    PUZZLE_MESSAGE_RESOLUTION n;
    VUZ::ifile.ZipClearSelection();
    VUZ::JFONT font(testsupport::WriteBitmapFont("notice.fnt", "notice.png", 20).c_str());
    GAME::boardShared.comix = &font;
    struct Case {
        const char* text;
        float scale;
    };
    // Three cases: one line, four lines, and two lines at 1.5 times the size. Each checks that the
    // whole block is centred, not only its first line.
    for (const Case& c : {Case{"one line", 1.0f}, Case{"four\nlines\nof\ntext", 1.0f}, Case{"two\nlines", 1.5f}}) {
        chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES = c.text;
        font.SetSize(c.scale);
        fake.ClearDraws();
        n.Render();
        float top = 1e9f, bottom = -1e9f;
        for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) {
            // Only quads drawn with the font page's texture are glyphs; the window and buttons are
            // skipped.
            if (d.texture != static_cast<platform::TextureHandle>(font.page->GetTexture())) continue;
            for (const platform::Vertex& v : d.vertices) {
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
        }
        ASSERT_LT(top, bottom) << c.text << ": the text is drawn";
        // The block's vertical middle, (top + bottom) / 2, lies within one pixel of the notice's
        // centre.
        EXPECT_NEAR(0.5f * (top + bottom), n.pos.y, 1.0f) << c.text << " x" << c.scale;
        // The top of the text stays below the notice's top edge, pos.y - height / 2.
        EXPECT_GT(top, n.pos.y - 0.5f * n.QuadHeight()) << c.text << ": within the window";
    }
}

}  // namespace
}  // namespace boardtest
