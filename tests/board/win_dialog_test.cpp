// The level-complete dialog: its layout with and without trophies, the play
// time, and how it closes; and the board's codes around it.
#include <algorithm>

#include "board/win_dialog.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "players/trophy.h"
#include "support/draw_log.h"
#include "tools_fixture.h"
#include "widgets/button_act.h"

namespace boardtest {
namespace {

using GAME::JDIALOGWIN;
using GAME::REG;

// Key code passed to fake.Key for Enter.
constexpr int kEnter = 13;

class WinDialogTest : public ToolsTest {
protected:
    std::unique_ptr<JDIALOGWIN> Make(const REG& r) {
        // The dialog's window image chSTBACK comes from the GUI pack, so that pack and its
        // password are selected only while the dialog is built.
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
        auto d = std::make_unique<JDIALOGWIN>(chSTBACK, "", nullptr, new REG(r), 25, 10, 10, 50);
        VUZ::ifile.ZipClearSelection();
        return d;
    }
    int Step(JDIALOGWIN& d) {
        // After each update the input is aged, so on the next Step a key or button still down
        // counts as held from before.
        const int r = d.Update(0, 0.0f);
        fake.AgeInput();
        return r;
    }
};

TEST_F(WinDialogTest, WithoutTrophiesTheHeaderStaysHighAndNoTrophyShows) {
    auto d = Make(REG{});
    // Centred on the 1024 by 768 screen.
    EXPECT_FLOAT_EQ(d->pos.x, 512.0f);
    EXPECT_FLOAT_EQ(d->pos.y, 384.0f);
    // Without trophies the header sits a quarter of the dialog height above centre: 384 - 120 =
    // 264.
    EXPECT_FLOAT_EQ(d->header->pos.y, 384.0f - kDialogH / 4);
    // The OK button sits near the bottom edge: 384 + 240 - 10 = 614.
    EXPECT_FLOAT_EQ(d->ok->pos.y, 384.0f + kDialogH / 2 - kOkH / 4);
    EXPECT_TRUE(d->trophies.empty());
}

TEST_F(WinDialogTest, EveryTrophyReachedShowsInTwoRows) {
    REG r;
    // 1 + i % 3 gives every trophy a level from 1 to 3, so all count as reached.
    for (int i = 0; i < GAME::TROPHY_COUNT; ++i) r.WonLevels[i] = 1 + i % 3;
    auto d = Make(r);
    EXPECT_FLOAT_EQ(d->header->pos.y, 384.0f - kDialogH / 3);
    ASSERT_EQ(d->trophies.size(), 7u);
    // Four places in the first row at y + 105, then three in the second at y + 170, the seventh at
    // the centre.
    const int xs[7] = {512 + 95, 512 - 95, 512 + 285, 512 - 285, 512 + 190, 512 - 190, 512};
    for (int i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(d->trophies[static_cast<size_t>(i)]->pos.x, static_cast<float>(xs[i])) << i;
        EXPECT_FLOAT_EQ(d->trophies[static_cast<size_t>(i)]->pos.y, i < 4 ? 384.0f + 105 : 384.0f + 170) << i;
    }
    EXPECT_EQ(d->trophies[0]->hint, "Collector");
    EXPECT_EQ(d->trophies[6]->hint, "Lord");
}

TEST_F(WinDialogTest, TrophiesArePlacedByHowManyThereAre) {
    struct Case {
        int n;
        std::vector<std::pair<int, int>> places;  // offsets from the centre
    };
    // A row holds up to four places at y + 105; a fifth or sixth goes to a second row at y + 170.
    const Case cases[] = {
        {1, {{0, 105}}},
        {2, {{95, 105}, {-95, 105}}},
        {3, {{0, 105}, {190, 105}, {-190, 105}}},
        {5, {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}, {0, 170}}},
        {6, {{95, 105}, {-95, 105}, {285, 105}, {-285, 105}, {190, 170}, {-190, 170}}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.n; ++i) {
            const JST::iPOINT p = JDIALOGWIN::TrophyPlace(i, c.n, 0, 0);
            EXPECT_EQ(std::make_pair(p.x, p.y), c.places[static_cast<size_t>(i)]) << c.n << " #" << i;
        }
    }
    // Only the reached ones are made, in the record's order.
    REG r;
    // Two reached trophies take the two places of the two-trophy case, so the first is at +95.
    r.WonLevels[GAME::TROPHY_SAGE] = 4;
    r.WonLevels[GAME::TROPHY_JIGSAW_MASTER] = 2;
    auto d = Make(r);
    ASSERT_EQ(d->trophies.size(), 2u);
    EXPECT_FLOAT_EQ(d->trophies[0]->pos.x, 512.0f + 95);
}

TEST_F(WinDialogTest, ShowsThePlayTimeWithHoursOnlyFromOneHourOn) {
    auto t = [](int h, int m, int s) {
        REG r;
        r.Hours = h;
        r.Minutes = m;
        r.Seconds = s;
        return JDIALOGWIN::PlayTimeText(r);
    };
    EXPECT_EQ(t(0, 0, 0), "00:00");
    EXPECT_EQ(t(0, 5, 7), "05:07");
    EXPECT_EQ(t(0, 59, 59), "59:59");
    EXPECT_EQ(t(1, 2, 3), "01:02:03");
    EXPECT_EQ(t(12, 0, 9), "12:00:09");
}

TEST_F(WinDialogTest, ClosesOnOkOrEnterAndOnNothingElse) {
    auto d = Make(REG{});
    MoveMouse(100, 100);
    EXPECT_EQ(Step(*d), 0);
    fake.Key(27, true);
    // 27 is the Escape key code.
    EXPECT_EQ(Step(*d), 0) << "Escape does not close it";
    fake.Key(27, false);
    fake.Key(kEnter, true);
    EXPECT_EQ(Step(*d), -1);
    // Enter is still down from the last Step, so it counts as held, not as a new press.
    EXPECT_EQ(Step(*d), 0) << "Enter held from before does not close it again";
    fake.Key(kEnter, false);

    MoveMouse(static_cast<int>(d->ok->pos.x), static_cast<int>(d->ok->pos.y));
    LeftDown();
    // Pressing OK is not enough; the dialog closes on the release.
    EXPECT_EQ(Step(*d), 0);
    LeftUp();
    EXPECT_EQ(Step(*d), -1);
}

TEST_F(WinDialogTest, TheBoardOpensItOnceAfterTheWinWaveAndLeavesWhenItCloses) {
    MakeGrid(2, 2);
    board->cols = board->rows = 2;
    board->regF = 1;
    board->regSc = 77;
    board->regTa = 65.0f;
    // winWave -2 makes the first Frame open the dialog.
    board->winWave = -2;
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kWinDialogOpened);
    ASSERT_NE(board->winDialog, nullptr);
    EXPECT_EQ(board->winDialog->record->Pieces, 4);
    EXPECT_EQ(board->winDialog->record->Score, 77);
    // regTa of 65 seconds shows as one minute and five seconds.
    EXPECT_EQ(JDIALOGWIN::PlayTimeText(*board->winDialog->record), "01:05");
    // While the dialog is open, each further frame reports kSolved and opens no second dialog.
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kSolved);
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kSolved);
    // The overlay pass draws the open dialog: its window, header and OK button
    // in that order (no fonts here: no texts).
    fake.ClearDraws();
    board->PostRender();
    std::vector<unsigned long> drawn;
    for (const platform::DrawCall& d : testsupport::Quads(fake.draws())) drawn.push_back(d.texture);
    auto at = [&](unsigned long texture) {
        // Gives the texture's place in the draw order, or the count of draws when it was never
        // drawn.
        return std::find(drawn.begin(), drawn.end(), texture) - drawn.begin();
    };
    const auto window = at(board->winDialog->GetTexture()), header = at(board->winDialog->header->GetTexture()),
               ok = at(board->winDialog->ok->GetTexture());
    // A place below the count means OK was drawn.
    EXPECT_LT(ok, static_cast<std::ptrdiff_t>(drawn.size()));
    EXPECT_LT(window, header);
    EXPECT_LT(header, ok);
    fake.Key(kEnter, true);
    EXPECT_EQ(Frame(), GAME::PUZZLE_PIECES_SYSTEM::kLeave);
    // Several frames ran with the dialog open, yet it was opened only once.
    EXPECT_EQ(board->dialogsOpened, 1);
}

}  // namespace
}  // namespace boardtest
