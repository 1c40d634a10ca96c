#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/puzzle_cut.h"
#include "engine/random.h"

namespace {

using GAME::PUZZLE_CUT;
using JST::iPOINT;

PUZZLE_CUT Cut(int min, float ratio, float distort) {
    PUZZLE_CUT c;
    c.Min = min;
    c.sideRatio = ratio;
    c.distort = distort;
    return c;
}

// The outline and nodes only (no pixels).
void Grid(PUZZLE_CUT& c, int w, int h) { c.DrawGrid(0, 0, GAMETOOLS::PixelBuffer(nullptr, w, h)); }

// The stateless hash written out on its own, to check which node and edge
// numbers the grid feeds it.
int Hash(int x) {
    const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(x) * 1103515245u + 12345u);
    return (t / 65536) & 0x7FFF;
}

TEST(CutGrid, SizesForLandscapePortraitAndSquare) {
    struct Case {
        int w, h, min;
        float ratio, distort;
        int cols, rows, cellW, cellH, tw, th;
    };
    const Case cases[] = {
        {800, 600, 3, 0.75f, 0.0f, 4, 3, 200, 200, 320, 320},   // trunc(3 / 0.75 + 0.5) = 4
        {800, 600, 3, 0.75f, 1.0f, 4, 3, 200, 200, 400, 400},   // margin 2*40 + 2*60
        {800, 600, 3, 0.75f, 7.0f, 4, 3, 200, 200, 400, 400},   // distortion above 1 acts as 1
        {600, 800, 3, 0.75f, 0.0f, 3, 4, 200, 200, 320, 320},   // portrait: cols = Min
        {500, 500, 5, 1.0f, 0.5f, 5, 5, 100, 100, 180, 180},    // square: cols = Min; 2*10 + 2*30
        {640, 480, 15, 0.75f, 1.0f, 20, 15, 32, 32, 62, 62},    // 32 + 2*6 + 2*9
        {641, 479, 4, 0.75f, 0.0f, 5, 4, 128, 120, 200, 192},   // cells rounded: 128.2, 119.75
        {1000, 300, 3, 0.3f, 0.0f, 10, 3, 100, 100, 160, 160},  // 3 / 0.3 in float: 10
    };
    for (const Case& k : cases) {
        PUZZLE_CUT c = Cut(k.min, k.ratio, k.distort);
        c.ComputeGrid(k.w, k.h);
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " min " << k.min);
        EXPECT_EQ(c.cols, k.cols);
        EXPECT_EQ(c.rows, k.rows);
        EXPECT_EQ(c.cellSize.x, k.cellW);
        EXPECT_EQ(c.cellSize.y, k.cellH);
        EXPECT_EQ(c.texSize.x, k.tw);
        EXPECT_EQ(c.texSize.y, k.th);
        EXPECT_EQ(c.outline.size(), size_t(k.cols) * k.rows * 24);
    }
}

TEST(CutGrid, NeverFewerThanTwoByTwoAndBadOptionsAreSafe) {
    struct Case {
        int min;
        float ratio, distort;
        int cols, rows;
        float d;
    };
    const Case cases[] = {
        {1, 0.75f, 0.0f, 2, 3, 0.0f},     // Min 1 raised to 2; trunc(2 / 0.75 + 0.5) = 3
        {0, 1.0f, -3.0f, 2, 2, 0.0f},     // negative distortion: none
        {3, 0.0f, 0.5f, 3, 3, 0.1f},      // ratio 0 would divide by zero: taken as 1
        {3, -2.0f, 0.5f, 3, 3, 0.1f},
        {3, 50.0f, 0.5f, 3, 2, 0.1f},     // 3 / 50 + 0.5 -> 0, raised to 2
    };
    for (const Case& k : cases) {
        PUZZLE_CUT c = Cut(k.min, k.ratio, k.distort);
        c.ComputeGrid(300, 400);  // portrait: cols = Min
        SCOPED_TRACE(k.min);
        EXPECT_EQ(c.cols, k.min < 2 ? 2 : k.min);
        EXPECT_GE(c.rows, 2);
        EXPECT_EQ(c.rows, k.rows);
        EXPECT_FLOAT_EQ(c.d, k.d);
    }
    // A tiny picture never gets cells under one pixel.
    PUZZLE_CUT tiny = Cut(15, 0.1f, 1.0f);
    tiny.ComputeGrid(3, 5);
    EXPECT_LE(tiny.cols, 3);
    EXPECT_LE(tiny.rows, 5);
    EXPECT_GE(tiny.cellSize.x, 1);
    EXPECT_GE(tiny.cellSize.y, 1);
}

TEST(CutGrid, WithoutDistortionInnerNodesSitOnCellCorners) {
    PUZZLE_CUT c = Cut(3, 0.75f, 0.0f);
    Grid(c, 802, 601);  // cells 201 x 200 (200.5 rounds up, 200.33 down)
    ASSERT_EQ(c.cols, 4);
    for (int r = 0; r <= c.rows; ++r)
        for (int col = 0; col <= c.cols; ++col) {
            const iPOINT n = c.nodes[size_t(r) * (c.cols + 1) + col];
            EXPECT_EQ(n.x, col == c.cols ? 802 : 201 * col) << col << "," << r;
            EXPECT_EQ(n.y, r == c.rows ? 601 : 200 * r) << col << "," << r;
        }
}

TEST(CutGrid, NodeJitterFollowsTheHashAlongTheDiagonal) {
    for (float distort : {1.0f, 0.35f}) {
        PUZZLE_CUT c = Cut(3, 0.75f, distort);
        Grid(c, 800, 600);
        const float d = (distort < 1.0f ? distort : 1.0f) / 5.0f;
        for (int r = 1; r < c.rows; ++r)
            for (int col = 1; col < c.cols; ++col) {
                const int k = r * (c.cols + 1) + col;
                const float j1 = static_cast<float>((Hash(k) % 10000) * 0.0001);
                const float j = 200.0f * d * j1;
                const bool minus = Hash(k) & 1;
                const iPOINT n = c.nodes[size_t(k)];
                EXPECT_EQ(n.x, static_cast<int>(200.0f * col + (minus ? -j : j))) << k;
                EXPECT_EQ(n.y, static_cast<int>(200.0f * r + (minus ? -j : j))) << k;
                EXPECT_LE(std::abs(n.x - 200 * col), 40);
            }
        // The frame's nodes stay on the picture's edges.
        for (int col = 0; col <= c.cols; ++col) {
            EXPECT_EQ(c.nodes[size_t(col)].y, 0);
            EXPECT_EQ(c.nodes[size_t(c.rows) * (c.cols + 1) + col].y, 600);
        }
        for (int r = 0; r <= c.rows; ++r) {
            EXPECT_EQ(c.nodes[size_t(r) * (c.cols + 1)].x, 0);
            EXPECT_EQ(c.nodes[size_t(r) * (c.cols + 1) + c.cols].x, 800);
        }
    }
}

TEST(CutGrid, TemplatePlacementTurnsAQuarterClockwise) {
    iPOINT p[7];
    PUZZLE_CUT::InitPuzzleEar(p);
    EXPECT_EQ(p[3].x, 50);
    EXPECT_EQ(p[3].y, 25);
    // A horizontal edge left to right: the tab points down, its tip 25 % across.
    PUZZLE_CUT::ChangeCoordFromVector(100, 40, 300, 40, p, false);
    EXPECT_EQ(p[3].x, 200);
    EXPECT_EQ(p[3].y, 89);   // 0.25 * 199.99994 + 40 = 89.99998, truncated
    EXPECT_EQ(p[0].x, 149);  // 50 - 0.0048 + 100, truncated
    EXPECT_EQ(p[0].y, 34);   // -3 % across: 40 - 5.99998
    // A vertical edge top to bottom: the tab points left; flipped, right.
    PUZZLE_CUT::InitPuzzleEar(p);
    PUZZLE_CUT::ChangeCoordFromVector(100, 0, 100, 100, p, false);
    EXPECT_EQ(p[3].x, 75);
    EXPECT_EQ(p[3].y, 50);
    PUZZLE_CUT::InitPuzzleEar(p);
    PUZZLE_CUT::ChangeCoordFromVector(100, 0, 100, 100, p, true);
    EXPECT_EQ(p[3].x, 124);  // 124.99999 truncates
    EXPECT_EQ(p[3].y, 49);   // 50 - 0.0199
}

TEST(CutGrid, OutlinePointsOfATwoByTwoCut) {
    PUZZLE_CUT c = Cut(2, 1.0f, 0.0f);
    Grid(c, 200, 200);
    ASSERT_EQ(c.cols, 2);
    ASSERT_EQ(c.rows, 2);
    // Edge 0 is the vertical edge (100,0)-(100,100); Rand(0) is 0, so it is
    // flipped and its tab points right, into piece (1, 0).
    iPOINT ear[7];
    PUZZLE_CUT::InitPuzzleEar(ear);
    PUZZLE_CUT::ChangeCoordFromVector(100, 0, 100, 100, ear, true);
    const iPOINT* a = c.PieceOutline(0, 0);  // centre (50, 50)
    const iPOINT* b = c.PieceOutline(1, 0);  // centre (150, 50)
    EXPECT_EQ(a[6].x, 50);
    EXPECT_EQ(a[6].y, -50);
    EXPECT_EQ(a[12].x, 50);
    EXPECT_EQ(a[12].y, 50);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(a[6 + i].x, ear[i].x - 50) << i;
        EXPECT_EQ(a[6 + i].y, ear[i].y - 50) << i;
        EXPECT_EQ(b[24 - i].x, ear[i].x - 150) << i;  // left side walked bottom to top
        EXPECT_EQ(b[24 - i].y, ear[i].y - 50) << i;
    }
    EXPECT_EQ(a[9].x, 74);
    EXPECT_EQ(a[9].y, -1);
    EXPECT_EQ(b[21].x, -26);
    // Sides on the picture's edge: five points in the middle of the side.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(a[i].x, 0);
        EXPECT_EQ(a[i].y, -50);
        EXPECT_EQ(a[18 + i].x, -50);
        EXPECT_EQ(a[18 + i].y, 0);
        EXPECT_EQ(b[6 + i].x, 50);
        EXPECT_EQ(b[6 + i].y, 0);
    }
    EXPECT_EQ(a[0].x, -50);
    EXPECT_EQ(a[0].y, -50);
    // Edges are numbered vertical ones first: piece (0, 0)'s bottom side is
    // edge 2 ((0,100)-(100,100), Rand(2) odd: not flipped), walked right to
    // left; piece (0, 1)'s top side walks it left to right.
    ASSERT_TRUE(VUZ::ST_RANDOM::RandB(2));
    PUZZLE_CUT::InitPuzzleEar(ear);
    PUZZLE_CUT::ChangeCoordFromVector(0, 100, 100, 100, ear, false);
    EXPECT_EQ(ear[3].y, 124);  // the tab points down, into piece (0, 1)
    const iPOINT* d = c.PieceOutline(0, 1);  // centre (50, 150)
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(a[18 - i].x, ear[i].x - 50) << i;
        EXPECT_EQ(a[18 - i].y, ear[i].y - 50) << i;
        EXPECT_EQ(d[i].x, ear[i].x - 50) << i;
        EXPECT_EQ(d[i].y, ear[i].y - 150) << i;
    }
}

TEST(CutGrid, RightEdgeCornersTakeHalfACell) {
    // 7 px left over on the right: the last column's nodes lie at x = 307, but
    // its outline corners are half a cell from the centre.
    PUZZLE_CUT c = Cut(3, 1.0f, 1.0f);
    Grid(c, 307, 300);
    ASSERT_EQ(c.cols, 3);
    ASSERT_EQ(c.cellSize.x, 102);
    for (int r = 0; r < 3; ++r) {
        const iPOINT* p = c.PieceOutline(2, r);
        EXPECT_EQ(p[6].x, 51);
        EXPECT_EQ(p[12].x, 51);
        const iPOINT* q = c.PieceOutline(0, r);
        EXPECT_EQ(q[0].x, -51);
        EXPECT_EQ(q[18].x, -51);
    }
    // Shared corners agree between neighbours (in picture coordinates).
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col + 1 < 3; ++col) {
            const iPOINT* l = c.PieceOutline(col, r);
            const iPOINT* rr = c.PieceOutline(col + 1, r);
            EXPECT_EQ(l[6].x + 102 * col + 51, rr[0].x + 102 * (col + 1) + 51);
            EXPECT_EQ(l[12].y, rr[18].y);
        }
}

TEST(CutGrid, SeedLiesInsideItsPiece) {
    for (int min : {2, 3, 8}) {
        PUZZLE_CUT c = Cut(min, 0.75f, 1.0f);
        Grid(c, 640, 480);
        for (int r = 0; r < c.rows; ++r)
            for (int col = 0; col < c.cols; ++col) {
                auto* anchor = new VUZ::JINCUTVECTOR;
                GAMETOOLS::IpointToCutVector(c.PieceOutline(col, r), anchor, 24);
                const iPOINT s = c.Seed(col, r);
                const iPOINT ctr = c.CellCentre(col, r);
                EXPECT_EQ(GAMETOOLS::InsideObj(anchor, ctr.x, ctr.y, s.x, s.y), 1) << min << ": " << col << "," << r;
                GAMETOOLS::FreeCutVector(anchor);
            }
    }
}

TEST(CutGrid, BorderListRunsClockwise) {
    std::vector<GAME::PUZZLE_PIECES> store(12);
    std::vector<GAME::PUZZLE_PIECES*> grid;
    for (int i = 0; i < 12; ++i) {
        store[size_t(i)].col = i % 4;
        store[size_t(i)].row = i / 4;
        grid.push_back(&store[size_t(i)]);
    }
    std::vector<GAME::PUZZLE_PIECES*> border;
    PUZZLE_CUT::CompleteVectorBorder(grid, 4, 3, border);
    const int want[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    ASSERT_EQ(border.size(), 10u);
    for (size_t i = 0; i < border.size(); ++i) {
        EXPECT_EQ(border[i]->col, want[i][0]) << i;
        EXPECT_EQ(border[i]->row, want[i][1]) << i;
    }
    // 2 x 2: every piece once.
    std::vector<GAME::PUZZLE_PIECES*> small(grid.begin(), grid.begin() + 4), b2;
    PUZZLE_CUT::CompleteVectorBorder(small, 2, 2, b2);
    ASSERT_EQ(b2.size(), 4u);
    EXPECT_EQ(b2[0], small[0]);
    EXPECT_EQ(b2[1], small[1]);
    EXPECT_EQ(b2[2], small[3]);
    EXPECT_EQ(b2[3], small[2]);
}

}  // namespace
