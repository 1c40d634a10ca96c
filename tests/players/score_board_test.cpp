// The score board: rows made from finished-puzzle entries, thumbnails from
// the preview pack, numbering, the time text, scrolling past three rows.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "config/resource_values.h"
#include "players/finished_puzzle_record.h"
#include "players/item_score.h"
#include "players/score_board.h"
#include "players/screens_shared.h"
#include "screens_fixture.h"
#include "support/zip_pack_maker.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider_vertical.h"
#include "widgets/sprite.h"

namespace screens_test {
namespace {

// The expected whole minutes and seconds left over for a duration in seconds. Minutes are not
// folded into hours, so 7507 s gives 125 minutes and 7 seconds.
struct RecordCase {
    const char* name;
    double seconds;
    int minutes, secs;
};

// Negative, NaN and infinite durations give 0:00. 1e300 is capped so that minutes * 60 + seconds
// equals INT_MAX.
const RecordCase kRecordCases[] = {
    {"TwoHoursFiveMinutesSeven", 2 * 3600 + 5 * 60 + 7, 125, 7},
    {"FractionDropped", 59.99, 0, 59},
    {"ExactMinute", 60.0, 1, 0},
    {"Zero", 0.0, 0, 0},
    {"NegativeCountsAsZero", -30.0, 0, 0},
    {"NotANumberCountsAsZero", std::nan(""), 0, 0},
    {"InfinityCountsAsZero", std::numeric_limits<double>::infinity(), 0, 0},
    {"HugeIsCapped", 1e300, INT_MAX / 60, INT_MAX % 60},
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class ScoreRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ScoreRecord, SplitsTheWholeSecondsIntoUncappedMinutesAndSeconds) {
    // The returned record is freed with delete at the end of the test; Hours and Day stay 0 in
    // every case.
    GAME::REG* r = GAME::MakeScoreRecord(812, 48, GetParam().seconds);
    EXPECT_EQ(r->Score, 812);
    EXPECT_EQ(r->Pieces, 48);
    EXPECT_EQ(r->Minutes, GetParam().minutes);
    EXPECT_EQ(r->Seconds, GetParam().secs);
    EXPECT_EQ(r->Hours, 0);
    EXPECT_EQ(r->Day, 0);
    delete r;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScoreRecord, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ScoreBoard : public ScreensTest {
protected:
    ScoreBoard() {
        // The test font is made the board's big font, and the three row formats become short
        // markers so TextDrawn can be compared whole. The time format takes a width and a value
        // per field through %0*i.
        GAME::screensShared.big = font();
        chTEXT_SCORE_BOARD_ITEM_SCORE = "S%i";
        chTEXT_SCORE_BOARD_ITEM_PIECE = "P%i";
        chTEXT_SCORE_BOARD_ITEM_TIME = "T%0*i:%0*i";
    }
    // The formats are globals, so the ones saved before the fixture changed them are put back for
    // later tests.
    ~ScoreBoard() override {
        chTEXT_SCORE_BOARD_ITEM_SCORE = saved[0];
        chTEXT_SCORE_BOARD_ITEM_PIECE = saved[1];
        chTEXT_SCORE_BOARD_ITEM_TIME = saved[2];
    }
    void Draw(GAME::SCORE_BOARD& board) {
        // Clears earlier draws so TextDrawn and DrawsWith count only this render.
        engine().ClearDraws();
        engine().OpenOverlay();
        board.Render(0);
        engine().CloseOverlay();
    }
    // Member initialisers run before the constructor body, so these hold the values from before
    // the fixture's changes.
    const char* saved[3] = {chTEXT_SCORE_BOARD_ITEM_SCORE, chTEXT_SCORE_BOARD_ITEM_PIECE,
                            chTEXT_SCORE_BOARD_ITEM_TIME};
};

TEST_F(ScoreBoard, RowShowsNumberScorePiecesAndTimeWithTwoDigitFields) {
    GAME::SCORE_BOARD board(font());
    board.AddScoreItem(GAME::MakeScoreRecord(812, 48, 2 * 3600 + 5 * 60 + 7), "a.jpg");
    board.AddScoreItem(GAME::MakeScoreRecord(90, 12, 65), "b.jpg");
    Draw(board);
    // The fields run together without separators: "1." then S812, P48 and T125:07. The 65 s row
    // shows as 01:05 because fields are padded to two digits.
    EXPECT_EQ(TextDrawn(), u"1.S812P48T125:072.S90P12T01:05");
}

TEST_F(ScoreBoard, RowsKeepFileOrderAndNumbersFromOne) {
    GAME::SCORE_BOARD board(font());
    for (int i = 0; i < 4; ++i) board.AddScoreItem(GAME::MakeScoreRecord(100 - i, 10, 0), "x.jpg");
    ASSERT_EQ(board.Rows().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board.Rows()[i]->number, i + 1);
        EXPECT_EQ(board.Rows()[i]->reg->Score, 100 - i);
    }
}

TEST_F(ScoreBoard, ThumbnailsComeFromThePreviewPackEachWithItsOwnTexture) {
    // The pack name matches C_NAME_PACK_IMAGE_PREV as the fixture sets it, so the board finds
    // these thumbnails.
    ASSERT_TRUE(testpacks::MakePack("prev_pack", {{"wide.png", PngBytes(200, 100), C_PAS_IMAGE},
                                                  {"tall.png", PngBytes(50, 100), C_PAS_IMAGE}}));
    GAME::SCORE_BOARD board(font());
    board.AddScoreItem(GAME::MakeScoreRecord(1, 1, 1), "wide.png");
    board.AddScoreItem(GAME::MakeScoreRecord(2, 2, 2), "wide.png");
    board.AddScoreItem(GAME::MakeScoreRecord(3, 3, 3), "tall.png");
    board.AddScoreItem(GAME::MakeScoreRecord(4, 4, 4), "missing.png");
    const unsigned long def = engine().gfx()->GetDefaultTexture();
    const auto& rows = board.Rows();
    EXPECT_NE(rows[0]->thumb->GetTexture(), def);
    EXPECT_NE(rows[0]->thumb->GetTexture(), rows[1]->thumb->GetTexture()) << "same name, own texture";
    // Fitted into 130 x 130, keeping the aspect ratio.
    EXPECT_FLOAT_EQ(rows[0]->thumb->QuadWidth(), 130.0f);
    EXPECT_FLOAT_EQ(rows[0]->thumb->QuadHeight(), 65.0f);
    EXPECT_FLOAT_EQ(rows[2]->thumb->QuadWidth(), 65.0f);
    EXPECT_FLOAT_EQ(rows[2]->thumb->QuadHeight(), 130.0f);
    // A thumbnail the pack lacks shows the default texture; the row stays.
    EXPECT_EQ(rows[3]->thumb->GetTexture(), def);
    EXPECT_EQ(rows[3]->number, 4);
}

TEST_F(ScoreBoard, WhitePlateIsTheThumbnailSizePlusTenCentredUnderIt) {
    ASSERT_TRUE(testpacks::MakePack("prev_pack", {{"wide.png", PngBytes(200, 100), C_PAS_IMAGE}}));
    WriteImage("plate.png", 8, 8);
    JSPRITE plate("plate.png", 0);
    GAME::screensShared.whiteSplain = &plate;
    GAME::SCORE_BOARD board(font());
    board.AddScoreItem(GAME::MakeScoreRecord(1, 1, 1), "wide.png");
    Draw(board);
    // Cleared before the local plate goes out of scope, so the shared pointer never outlives it.
    GAME::screensShared.whiteSplain = nullptr;
    // The plate is 130x65 plus 10, which is 140x75. Its hot spot at half size, 75/2 truncated to
    // 37, centres it under the thumbnail.
    EXPECT_FLOAT_EQ(plate.QuadWidth(), 140.0f);
    EXPECT_FLOAT_EQ(plate.QuadHeight(), 75.0f);
    EXPECT_EQ(plate.hotSpot.x, 70);
    EXPECT_EQ(plate.hotSpot.y, 37);
    EXPECT_EQ(DrawsWith(plate.GetTexture()), 1);
}

TEST_F(ScoreBoard, ScrollsPastThreeRowsOnly) {
    GAME::SCORE_BOARD board(font());
    auto update = [&] { return board.Update(0, 0.0f); };
    for (int i = 0; i < 3; ++i) board.AddScoreItem(GAME::MakeScoreRecord(i, 1, 0), "x.jpg");
    JBUTTONMAP4* down = board.slider->down;
    // With three rows the down arrow does not scroll, and the bar is not drawn.
    Click(static_cast<int>(down->pos.x), static_cast<int>(down->pos.y), update);
    EXPECT_EQ(board.FirstVisible(), 0);
    Draw(board);
    EXPECT_EQ(DrawsWith(board.slider->GetTexture()), 0) << "three rows: no scroll bar";

    board.AddScoreItem(GAME::MakeScoreRecord(3, 1, 0), "x.jpg");
    Click(static_cast<int>(down->pos.x), static_cast<int>(down->pos.y), update);
    // With a fourth row one click moves the first visible row to index 1, so "1." is no longer
    // drawn and "4." is.
    EXPECT_EQ(board.FirstVisible(), 1);
    Draw(board);
    EXPECT_GT(DrawsWith(board.slider->GetTexture()), 0);
    const std::u16string text = TextDrawn();
    EXPECT_EQ(text.find(u"1."), std::u16string::npos);
    EXPECT_NE(text.find(u"4."), std::u16string::npos);
}

TEST_F(ScoreBoard, ClosesWithOkOrEnterButNotEscape) {
    GAME::SCORE_BOARD board(font());
    auto update = [&] { return board.Update(0, 0.0f); };
    // Esc returns 0, while Enter and the release pass of an OK click both return -1.
    EXPECT_EQ(Key(27, update), 0);
    EXPECT_EQ(Key(13, update), -1);
    EXPECT_EQ(Click(static_cast<int>(board.ok->pos.x), static_cast<int>(board.ok->pos.y), update).second, -1);
}

}  // namespace
}  // namespace screens_test
