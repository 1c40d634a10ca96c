// The score counter: counting up to a new score in two seconds.
#include "board/puzzle_score.h"
#include "tools_fixture.h"

namespace boardtest {
namespace {

using GAME::PUZZLE_SCORE;

class ScoreCounterTest : public ToolsTest {
protected:
    // The -dt/2 keeps float sums from adding a step: 1.0 s at 0.01 gives 100 calls to Update, not
    // 101.
    void Run(PUZZLE_SCORE& s, float seconds, float dt = 0.01f) {
        fake.SetDt(dt);
        for (float t = 0.0f; t < seconds - dt / 2; t += dt) s.Update();
    }
};

TEST_F(ScoreCounterTest, CountsUpToANewScoreInTwoSeconds) {
    PUZZLE_SCORE s(nullptr);
    Run(s, 1.0f);
    EXPECT_EQ(static_cast<int>(s.shown), 0) << "0 until the first connection";
    s.SetScore(100);
    Run(s, 1.0f);
    // 0 to 100 in two seconds is about 50 after one second.
    EXPECT_NEAR(s.shown, 50.0f, 1.0f);
    // 1.05 s more passes the two seconds, so the counter stops at the score.
    Run(s, 1.05f);
    EXPECT_FLOAT_EQ(s.shown, 100.0f) << "never beyond the score";
    Run(s, 1.0f);
    EXPECT_FLOAT_EQ(s.shown, 100.0f) << "an unchanged score stays shown";
    s.SetScore(300);
    Run(s, 1.0f);
    // 100 to 300 in two seconds gives about 200 after one second.
    EXPECT_NEAR(s.shown, 200.0f, 1.0f) << "from the shown value to the new score";
}

TEST_F(ScoreCounterTest, IgnoresAScoreOfZeroOrLess) {
    PUZZLE_SCORE s(nullptr);
    s.SetScore(40);
    Run(s, 3.0f);
    // Neither call changes the target of 40.
    s.SetScore(0);
    s.SetScore(-5);
    Run(s, 1.0f);
    EXPECT_EQ(s.target, 40);
    EXPECT_FLOAT_EQ(s.shown, 40.0f);
}

TEST_F(ScoreCounterTest, TheBoardFeedsItEveryScoreAndRunsItEachPlayFrame) {
    MakeGrid(2, 2);
    board->regSc = 70;
    board->ScoreCounterSet(board->regSc);
    // 250 frames of 0.01 s are 2.5 s, more than the two seconds of counting.
    for (int i = 0; i < 250; ++i) Frame(0.01f);
    EXPECT_FLOAT_EQ(board->scoreCounter->shown, 70.0f);
}

}  // namespace
}  // namespace boardtest
