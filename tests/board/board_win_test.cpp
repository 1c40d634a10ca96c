// The win: the result codes from the solving connection to the dialog, the
// totals of the settings record, each trophy rule and the finished-puzzle record.
#include <cstring>
#include <fstream>

#include "board_fixture.h"
#include "config/resource_values.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_PIECES;
using GAME::PUZZLE_PIECES_SYSTEM;
using GAME::PUZZLE_PLAYER_PROFILE;
using GAME::REG;
using GAME::WIN_FACTS;

// The trophy thresholds are set to small round numbers so each case can be traced by hand. Tests
// that change them call this again at their end so later tests see the same values.
void SetThresholds() {
    COLLECTOR_1 = 10, COLLECTOR_2 = 20, COLLECTOR_3 = 30, COLLECTOR_4 = 40, COLLECTOR_5 = 50;
    JIGSAW_MASTER_1 = 100, JIGSAW_MASTER_2 = 200, JIGSAW_MASTER_3 = 300;
    ENDURANCE_1 = 10, ENDURANCE_2 = 50, ENDURANCE_3 = 100, ENDURANCE_4 = 200;
    MEDITATION_1 = 60, MEDITATION_2 = 120, MEDITATION_3 = 180, MEDITATION_4 = 240;
    BICH_1 = 1, BICH_2 = 5, BICH_3 = 10, BICH_4 = 20;
    SAGE_1 = 1, SAGE_2 = 2, SAGE_3 = 3, SAGE_4 = 4, SAGE_5 = 5, SAGE_6 = 6;
}

TEST(WinTrophies, EachRuleSetsOrRaisesItsLevelFromItsCounter) {
    SetThresholds();
    struct Case {
        const char* what;
        PUZZLE_PLAYER_PROFILE before;
        WIN_FACTS facts;
        int slot;
        int level;  // stored level after the win
        int won;    // WonLevels entry
    };
    // Each case starts from a default profile or facts and changes only what it names. The facts
    // default to 12 pieces and 1 hint, so the lord trophy is reached only where a case sets both.
    auto with = [](auto f) {
        PUZZLE_PLAYER_PROFILE p;
        f(p);
        return p;
    };
    auto facts = [](auto f) {
        WIN_FACTS w;
        w.pieces = 12;
        w.hints = 1;
        f(w);
        return w;
    };
    // Collector adds frameCount to TotalPieces: 15 + 10 = 25 reaches COLLECTOR_2 = 20. Unchanged:
    // 12 + 1 = 13 stays at level 1, equal to the stored level, so WonLevels stays 0. Downwards: a
    // stored 5 is replaced by the computed 2.
    const Case cases[] = {
        {"collector reaches 2", with([](auto& p) { p.TotalPieces = 15; p.trofei[0] = 1; }),
         facts([](auto& w) { w.frameCount = 10; }), 0, 2, 2},
        {"collector unchanged is not won", with([](auto& p) { p.TotalPieces = 12; p.trofei[0] = 1; }),
         facts([](auto& w) { w.frameCount = 1; }), 0, 1, 0},
        {"collector is set even downwards", with([](auto& p) { p.TotalPieces = 15; p.trofei[0] = 5; }),
         facts([](auto& w) { w.frameCount = 10; }), 0, 2, 2},
        {"jigsaw master from the total score", with([](auto& p) { p.TotalScore = 150; }),
         facts([](auto& w) { w.score = 100; }), 1, 2, 2},
        {"endurance from the piece count", with([](auto& p) { p.trofei[2] = 1; }),
         facts([](auto& w) { w.pieces = 100; }), 2, 3, 3},
        {"endurance never falls", with([](auto& p) { p.trofei[2] = 3; }),
         facts([](auto& w) { w.pieces = 60; }), 2, 3, 0},
        {"meditation from whole seconds", with([](auto& p) { p.TotalTime = 100; }),
         facts([](auto& w) { w.playTime = 19.9f; }), 3, 1, 1},
        {"meditation reaches 2", with([](auto& p) { p.TotalTime = 100; }),
         facts([](auto& w) { w.playTime = 20.0f; }), 3, 2, 2},
        {"inconstancy counts puzzles", with([](auto& p) { p.TotalPuzzles = 4; p.trofei[4] = 1; }),
         facts([](auto&) {}), 4, 2, 2},
        {"sage from fast joins", with([](auto& p) { p.trofei[5] = 2; }),
         facts([](auto& w) { w.fastGlue = 4; }), 5, 4, 4},
        {"sage never falls", with([](auto& p) { p.trofei[5] = 3; }),
         facts([](auto& w) { w.fastGlue = 1; }), 5, 3, 0},
        {"lord: 200 pieces without help", with([](auto&) {}),
         facts([](auto& w) { w.pieces = 200; w.hints = 0; }), 6, 1, 1},
        {"lord: 199 pieces never", with([](auto&) {}),
         facts([](auto& w) { w.pieces = 199; w.hints = 0; }), 6, 0, 0},
        {"lord: a hint spoils it", with([](auto&) {}),
         facts([](auto& w) { w.pieces = 200; w.hints = 1; }), 6, 0, 0},
        {"lord: the pocket spoils it", with([](auto&) {}),
         facts([](auto& w) { w.pieces = 200; w.hints = 0; w.pocketUsed = true; }), 6, 0, 0},
        {"lord: sorting spoils it", with([](auto&) {}),
         facts([](auto& w) { w.pieces = 200; w.hints = 0; w.sortUsed = true; }), 6, 0, 0},
        {"lord: only once", with([](auto& p) { p.trofei[6] = 1; }),
         facts([](auto& w) { w.pieces = 300; w.hints = 0; }), 6, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PUZZLE_PLAYER_PROFILE p = k.before;
        // A fresh REG for each case, so WonLevels starts at zero every time.
        REG rec;
        GAME::ApplyWinTrophies(p, k.facts, rec);
        EXPECT_EQ(p.trofei[k.slot], k.level);
        EXPECT_EQ(rec.WonLevels[k.slot], k.won);
    }
}

TEST(WinTrophies, TotalsGrowByThisPuzzle) {
    SetThresholds();
    PUZZLE_PLAYER_PROFILE p;
    p.TotalTime = 7;
    p.TotalPuzzles = 2;
    p.TotalScore = 1000;
    p.TotalPieces = 50;
    WIN_FACTS w;
    w.frameCount = 12;
    w.score = 345;
    w.playTime = 61.99f;
    w.pieces = 12;
    REG rec;
    GAME::ApplyWinTrophies(p, w, rec);
    // 7 + 61 = 68, because 61.99 s counts as 61 whole seconds. TotalPieces grows by frameCount,
    // 12.
    EXPECT_EQ(p.TotalTime, 68);
    EXPECT_EQ(p.TotalPuzzles, 3);
    EXPECT_EQ(p.TotalScore, 1345u);
    EXPECT_EQ(p.TotalPieces, 62u);
}

TEST(WinTrophies, ThresholdsThatReadZeroCountAsReached) {
    SetThresholds();
    COLLECTOR_1 = COLLECTOR_2 = COLLECTOR_3 = COLLECTOR_4 = COLLECTOR_5 = 0;
    PUZZLE_PLAYER_PROFILE p;
    REG rec;
    // Default facts and an empty profile still reach collector level 5, because every zero
    // threshold counts as met. The thresholds are restored afterwards for the tests that follow.
    GAME::ApplyWinTrophies(p, WIN_FACTS{}, rec);
    EXPECT_EQ(p.trofei[0], 5);
    SetThresholds();
}

TEST(WinTrophies, TotalsStopAtTheirLargestValue) {
    SetThresholds();
    PUZZLE_PLAYER_PROFILE p;
    p.TotalScore = 0xFFFFFFF0u;
    p.TotalTime = 0x7FFFFFF0;
    WIN_FACTS w;
    w.score = 100;
    w.playTime = 100.0f;
    REG rec;
    GAME::ApplyWinTrophies(p, w, rec);
    // The unsigned score stops at its 32-bit maximum instead of wrapping, and TotalTime stops at
    // the largest int.
    EXPECT_EQ(p.TotalScore, 0xFFFFFFFFu);
    EXPECT_EQ(p.TotalTime, 0x7FFFFFFF);
}

class BoardWin : public BoardTest {
protected:
    void SetUp() override {
        SetThresholds();
        TROFEI_ENABLE = true;
        MakeGrid(2, 2, 40);
        // The board writes its totals into this fixture-owned profile. TROFEI_ENABLE is switched
        // on here and reset in TearDown, so tests that follow see it off.
        board->settings = &record;
        board->rt = true;
    }
    void TearDown() override { TROFEI_ENABLE = false; }

    // Joins the four pieces: three into one group, then the last one.
    void Solve() {
        // Three pieces are already grouped in their places, which leaves two groups (regF 2). The
        // fourth lies (1, 3) px from its spot, and Banzai on it joins the last pair.
        Group({Piece(0, 0), Piece(1, 0), Piece(0, 1)});
        board->regF = 2;
        board->regBr = 2;
        Place(Piece(0, 0), 400, 300);
        Place(Piece(1, 0), 440, 300);
        Place(Piece(0, 1), 400, 340);
        Place(Piece(1, 1), 441, 343);
        board->regT = 2.0f;
        // 3725.5 s is 1 h 2 min 5 s once the fraction is dropped.
        board->regTa = 3725.5f;
        ASSERT_TRUE(board->Banzai(IndexOf(Piece(1, 1))));
    }

    PUZZLE_PLAYER_PROFILE record;
};

TEST_F(BoardWin, CodesFromTheSolvingConnectionToTheDialog) {
    Solve();
    EXPECT_EQ(board->regF, 1);
    EXPECT_EQ(board->winWave, 0);
    // glows starts at 1 and counts each frame on which winGlows falls, so 13 means twelve falls.
    // No dialog may open while the wave still returns kSolved, about 3.9 s.
    int solvedFrames = 0, glows = 1, left = board->winGlows;
    int code = 0;
    for (int i = 0; i < 1000; ++i) {
        code = Frame(0.01f);
        if (code != PUZZLE_PIECES_SYSTEM::kSolved) break;
        ++solvedFrames;
        if (board->winGlows < left) ++glows;
        left = board->winGlows;
        ASSERT_EQ(board->dialogsOpened, 0);
    }
    EXPECT_EQ(code, PUZZLE_PIECES_SYSTEM::kWinDialogOpened);
    EXPECT_EQ(glows, 13);
    EXPECT_NEAR(solvedFrames * 0.01f, 3.9f, 0.15f);
    EXPECT_EQ(board->dialogsOpened, 1);
    // Then 1 every frame until the dialog closes.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(0.05f), PUZZLE_PIECES_SYSTEM::kSolved);
    EXPECT_EQ(board->dialogsOpened, 1);
    EXPECT_EQ(record.TotalPuzzles, 1);
    // A dialog result of -1 leaves play. Until a result is given, each frame keeps returning
    // kSolved without opening a second dialog.
    board->dialogResult = -1;
    EXPECT_EQ(Frame(0.05f), PUZZLE_PIECES_SYSTEM::kLeave);
}

TEST_F(BoardWin, RecordOfTheFinishedPuzzleAndTheSettingsTotals) {
    Solve();
    const int score = board->regSc;
    board->regFastGlue = 3;
    // winWave -2 skips the wave, so the very next frame opens the dialog and fills the record.
    board->winWave = -2;
    const float playTime = board->regTa;
    EXPECT_EQ(Frame(0.0f), PUZZLE_PIECES_SYSTEM::kWinDialogOpened);
    const REG& r = board->winRecord;
    EXPECT_EQ(r.Pieces, 4);
    EXPECT_EQ(r.Score, score);
    // Rotation is 1 because turning is on. regFastGlue 3 reaches SAGE_3 = 3, while 4 pieces stay
    // far below the 200 the lord trophy needs.
    EXPECT_EQ(r.Rotation, 1);
    EXPECT_EQ(r.Hours, 1);    // 3725 s
    EXPECT_EQ(r.Minutes, 2);
    EXPECT_EQ(r.Seconds, 5);
    EXPECT_EQ(r.SpeedSum, board->regPf);
    EXPECT_GE(r.Year, 2020);
    EXPECT_GE(r.Month, 1);
    EXPECT_LE(r.Month, 12);
    EXPECT_EQ(record.TotalScore, static_cast<uint32_t>(score));
    EXPECT_EQ(record.TotalPieces, static_cast<uint32_t>(board->regFinishP));
    EXPECT_EQ(record.TotalTime, static_cast<int>(playTime));
    EXPECT_EQ(record.TotalPuzzles, 1);
    EXPECT_EQ(record.trofei[GAME::TROPHY_SAGE], 3);
    EXPECT_EQ(r.WonLevels[GAME::TROPHY_SAGE], 3);
    EXPECT_EQ(record.trofei[GAME::TROPHY_LORD], 0);  // only 4 pieces
}

TEST_F(BoardWin, TrophiesDisabledLeaveTheRecordAlone) {
    TROFEI_ENABLE = false;
    Solve();
    board->winWave = -2;
    const PUZZLE_PLAYER_PROFILE before = record;
    EXPECT_EQ(Frame(0.0f), PUZZLE_PIECES_SYSTEM::kWinDialogOpened);
    // The whole profile must match byte for byte. WonLevels stays all zero, yet the
    // finished-puzzle record is still filled.
    EXPECT_EQ(std::memcmp(&before, &record, sizeof record), 0);
    for (int v : board->winRecord.WonLevels) EXPECT_EQ(v, 0);
    EXPECT_EQ(board->winRecord.Pieces, 4);
}

// The board records the win but keeps the saved game it was resumed from:
// that goes only when the win is written (DeleteResumedSave).
TEST_F(BoardWin, ResumedGameFileStaysAtTheWinUntilItIsWritten) {
    { std::ofstream("resumed.pzl") << "<root/>"; }
    board->saveFile = "resumed.pzl";
    Solve();
    board->winWave = -2;
    Frame(0.0f);
    // The win is recorded, but the save the game was resumed from is removed only by
    // DeleteResumedSave.
    EXPECT_TRUE(board->winRecorded);
    EXPECT_TRUE(std::ifstream("resumed.pzl").good());
    board->DeleteResumedSave();
    EXPECT_FALSE(std::ifstream("resumed.pzl").good());
}

}  // namespace
}  // namespace boardtest
