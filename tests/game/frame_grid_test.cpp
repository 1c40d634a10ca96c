// The grid of a puzzle from its wished piece count and its thumbnail's shape.
#include <gtest/gtest.h>

#include <climits>

#include "game/frame_grid.h"

namespace {

// One expected grid per row: the thumbnail's width and height and the wished amount go in, and the
// columns, rows, piece count, min and aspect are expected out. In every row, count is cols times
// rows, min is the smaller of the two, and aspect is min over the larger side, for example 8 / 12
// for a 12 x 8 grid.
struct GridCase {
    const char* name;
    int w, h, amount;
    int cols, rows, count, min;
    float aspect;
};

// A wish of 100 on a 4:3 image gives 12 x 8 = 96 pieces. A zero or negative wish falls back to 12,
// and a wish of 1 is raised to 2 x 2. The 1000 x 10 strip keeps 2 rows and so gets 14 x 2 = 28
// pieces. A 0 x 0 image is treated like 300 x 300.
const GridCase kGrids[] = {
    {"Landscape12", 400, 300, 12, 4, 3, 12, 3, 0.75f},
    {"Landscape100Gives96", 400, 300, 100, 12, 8, 96, 8, 8.0f / 12.0f},
    {"Landscape30", 400, 300, 30, 6, 5, 30, 5, 5.0f / 6.0f},
    {"Portrait12", 300, 400, 12, 3, 4, 12, 3, 0.75f},
    {"Portrait30", 300, 400, 30, 5, 6, 30, 5, 5.0f / 6.0f},
    {"SquareColumnsNotAboveRows", 300, 300, 12, 3, 4, 12, 3, 0.75f},
    {"SquareRoundsShorterSideInFloat", 300, 300, 14, 4, 4, 16, 4, 1.0f},
    {"AbsentAmountMeans12", 400, 300, 0, 4, 3, 12, 3, 0.75f},
    {"NegativeAmountMeans12", 400, 300, -7, 4, 3, 12, 3, 0.75f},
    {"TinyWishRaisedToTwoByTwo", 300, 300, 1, 2, 2, 4, 2, 1.0f},
    {"LongStripKeepsTwoRows", 1000, 10, 2, 14, 2, 28, 2, 2.0f / 14.0f},
    {"NoImageSizeCountsAsSquare", 0, 0, 12, 3, 4, 12, 3, 0.75f},
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class FrameGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(FrameGrid, FollowsTheRoundedSides) {
    const GridCase& c = GetParam();
    const GAME::FRAME_GRID g = GAME::ComputeFrameGrid(c.w, c.h, c.amount);
    EXPECT_EQ(g.cols, c.cols);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.count, c.count);
    EXPECT_EQ(g.min, c.min);
    EXPECT_FLOAT_EQ(g.aspect, c.aspect);
}

// Names each instance after its case, so a failure reads as, for example,
// Cases/FrameGroup.Portrait30.
INSTANTIATE_TEST_SUITE_P(Cases, FrameGrid, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks INT_MAX and one past the cap. Either way the count stays positive, equals cols times rows
// with no overflow, and is at most twice kMaxWishedPieces.
TEST(FrameGridLimits, HugeWishesStayWithinAnInt) {
    for (int amount : {INT_MAX, GAME::kMaxWishedPieces + 1}) {
        const GAME::FRAME_GRID g = GAME::ComputeFrameGrid(400, 300, amount);
        EXPECT_GT(g.count, 0);
        EXPECT_EQ(g.count, g.cols * g.rows);
        EXPECT_LE(g.count, 2 * GAME::kMaxWishedPieces);
    }
}

}  // namespace
