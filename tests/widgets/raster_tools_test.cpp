#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/pixel_texture.h"
#include "widgets/raster_tools.h"

namespace {

using GAMETOOLS::PixelBuffer;
using JST::iPOINT;

using Tex = testsupport::PixelTexture;

TEST(RasterLine, PlotsStartTwiceAndStopsShortOnMajorAxis) {
    Tex t(6, 3);
    GAMETOOLS::DrawLineInTex(0, 0, 3, 0, t.buf(), 0xFF0000FF);
    EXPECT_EQ(t.with(0xFF0000FF), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(RasterLine, HandCheckedShapes) {
    struct Case {
        int x0, y0, x1, y1;
        std::set<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {2, 2, 2, 2, {{2, 2}}},                         // length 0: only the start
        {4, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},         // right to left
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},         // diagonal moves from the first step
        {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}}, // shallow
        {1, 4, 1, 0, {{1, 4}, {1, 3}, {1, 2}, {1, 1}}}, // upwards
    };
    for (const Case& c : cases) {
        Tex t(6, 6);
        GAMETOOLS::DrawLineInTex(c.x0, c.y0, c.x1, c.y1, t.buf(), 7);
        EXPECT_EQ(t.with(7), c.pixels) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
    }
}

TEST(RasterLine, ClipsToEveryEdge) {
    // A guard band around a 4x4 view shows whether anything is written outside.
    Tex big(8, 8, 0x11111111);
    PixelBuffer view(&big.at(2, 2), 4, 4, 8);
    GAMETOOLS::DrawLineInTex(-3, 1, 9, 1, view, 5);   // through left and right
    GAMETOOLS::DrawLineInTex(2, -4, 2, 9, view, 5);   // through top and bottom
    GAMETOOLS::DrawLineInTex(-10, -10, -2, -2, view, 5);  // entirely outside
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inView = x >= 2 && x < 6 && y >= 2 && y < 6;
            const bool onLine = inView && (y == 3 || x == 4);
            EXPECT_EQ(big.at(x, y), onLine ? 5u : 0x11111111u) << x << "," << y;
        }
}

TEST(RasterBezier, PointsAreTruncatedTowardZero) {
    const iPOINT p0(0, 0), p1(10, 20), p2(20, 0);
    iPOINT a = GAMETOOLS::Bezier3(p0, p1, p2, 0.5);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 10);
    // 0.81*0 + 0.18*10 + 0.01*20 = 2.0 (x); 0.18*20 = 3.6 -> 3 (y).
    iPOINT b = GAMETOOLS::Bezier3(p0, p1, p2, 0.1);
    EXPECT_EQ(b.x, 2);
    EXPECT_EQ(b.y, 3);
    // Negative coordinates truncate towards zero, not down.
    iPOINT c = GAMETOOLS::Bezier3(iPOINT(0, 0), iPOINT(-10, -20), iPOINT(-20, 0), 0.1);
    EXPECT_EQ(c.x, -2);
    EXPECT_EQ(c.y, -3);
    // Bezier3ex runs from the midpoint of p0,p1 to the midpoint of p1,p2 (integer halves).
    iPOINT s = GAMETOOLS::Bezier3ex(iPOINT(1, 1), iPOINT(4, 8), iPOINT(9, 1), 0.0);
    iPOINT e = GAMETOOLS::Bezier3ex(iPOINT(1, 1), iPOINT(4, 8), iPOINT(9, 1), 1.0);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, 4);
    EXPECT_EQ(e.x, 6);
    EXPECT_EQ(e.y, 4);
    iPOINT m = GAMETOOLS::Bezier4(iPOINT(0, 0), iPOINT(0, 30), iPOINT(30, 30), iPOINT(30, 0), 0.5);
    EXPECT_EQ(m.x, 15);
    EXPECT_EQ(m.y, 22);  // 0.375*30 + 0.375*30 = 22.5
}

TEST(RasterBezier, SampledCurveIsConnectedAndReachesItsEnd) {
    Tex t(40, 40);
    GAMETOOLS::DrawBezier3(iPOINT(2, 30), iPOINT(20, 0), iPOINT(37, 30), t.buf(), 9);
    auto px = t.with(9);
    EXPECT_TRUE(px.count({2, 30}));
    // The last segment ends one short of its end point, on the major axis.
    EXPECT_TRUE(px.count({36, 29}) || px.count({36, 30}) || px.count({37, 29}));
    // 8-connected: every pixel but the ends has a neighbour on the line.
    for (auto [x, y] : px) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((dx || dy) && px.count({x + dx, y + dy})) ++n;
        EXPECT_GE(n, 1) << x << "," << y;
    }
}

// A straight horizontal cut edge with a tab, drawn in a marker colour over white.
struct Edge7 {
    iPOINT start{4, 20}, end{60, 20};
    iPOINT pts[7] = {{18, 21}, {30, 20}, {23, 11}, {32, 6}, {40, 11}, {33, 20}, {46, 21}};
};

TEST(RasterBezier, CutEdgeSeparatesTheTwoSides) {
    Tex t(64, 32, 0xFFFFFFFF);
    Edge7 e;
    GAMETOOLS::DrawBezier7(e.start, e.end, e.pts, t.buf(), 0x00FFFFFF, 3);
    // Flood from the top-left over white pixels (4-connected) must not reach the bottom.
    std::vector<std::pair<int, int>> stack{{30, 1}};
    std::set<std::pair<int, int>> seen{{30, 1}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& k : d) {
            int nx = x + k[0], ny = y + k[1];
            if (nx < 4 || nx > 59 || ny < 0 || ny >= 32) continue;  // the edge spans x 4..59
            if (t.at(nx, ny) != 0xFFFFFFFF || seen.count({nx, ny})) continue;
            seen.insert({nx, ny});
            stack.push_back({nx, ny});
        }
    }
    EXPECT_FALSE(seen.count({30, 31}));
    EXPECT_TRUE(seen.count({58, 1}));
    EXPECT_TRUE(seen.count({7, 19}));
    // The tab pokes up: its tip lies well above the straight part, and its
    // inside belongs to the lower side.
    EXPECT_TRUE(t.with(0x00FFFFFF).count({32, 7}));
    EXPECT_FALSE(seen.count({32, 12}));
}

TEST(RasterBezier, MiddleArcsNeverOverwriteTransparentBlack) {
    Edge7 e;
    Tex once(64, 32, 0xFFFFFFFF);
    GAMETOOLS::DrawBezier7(e.start, e.end, e.pts, once.buf(), 0, 3);
    Tex twice = once;
    GAMETOOLS::DrawBezier7(e.start, e.end, e.pts, twice.buf(), 0, 3);
    EXPECT_EQ(once.px, twice.px);

    // Over a texture that is 0 everywhere, the sampled arcs write nothing: only
    // the four line-drawn pieces show.
    Tex zero(64, 32, 0);
    GAMETOOLS::DrawBezier7(e.start, e.end, e.pts, zero.buf(), 5, 3);
    Tex lines(64, 32, 0);
    GAMETOOLS::DrawBezier3(e.start, iPOINT(7, 20), iPOINT(11, 20), lines.buf(), 5);
    GAMETOOLS::DrawBezier3ex(e.start, e.pts[0], e.pts[1], lines.buf(), 5);
    GAMETOOLS::DrawBezier3ex(e.pts[5], e.pts[6], e.end, lines.buf(), 5);
    GAMETOOLS::DrawBezier3(iPOINT(53, 20), iPOINT(56, 20), e.end, lines.buf(), 5);
    EXPECT_EQ(zero.px, lines.px);
}

TEST(RasterBezier, TabOutsideTheBufferIsClippedAndZeroDensityEnds) {
    Tex big(40, 40, 0x22222222);
    PixelBuffer view(&big.at(10, 10), 20, 20, 40);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) big.at(10 + x, 10 + y) = 0xFFFFFFFF;
    iPOINT pts[7] = {{5, 2}, {10, 0}, {6, -8}, {10, -12}, {14, -8}, {11, 0}, {15, 2}};
    GAMETOOLS::DrawBezier7(iPOINT(0, 0), iPOINT(19, 0), pts, view, 0x00FFFFFF, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                ASSERT_EQ(big.at(x, y), 0x22222222u) << x << "," << y;
            }
}

// The flood-fill copy on a 10x8 picture cut by one vertical line at x = 5.
struct FillFixture : ::testing::Test {
    Tex source{10, 8}, boundary{10, 8, 0xFFFFFFFF};
    void SetUp() override {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) source.at(x, y) = 0xFF000000u | uint32_t(y * 16 + x);
        for (int y = 0; y < 8; ++y) boundary.at(5, y) = 0x00FFFFFF;
    }
};

TEST_F(FillFixture, CopiesOneSideAndConsumesTheSource) {
    // Cell centre (2, 4), target 8x10: origin = (2 + 4, 4 + 5) = (6, 9).
    Tex target(8, 10);
    GAMETOOLS::CopyPiece(2, 3, source.buf(), target.buf(), boundary.buf(), iPOINT(8, 10), 2, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const uint32_t orig = 0xFF000000u | uint32_t(y * 16 + x);
            const bool frame = x == 0 || y == 0 || x == 9 || y == 7;
            const bool taken = !frame && x < 5;
            EXPECT_EQ(source.at(x, y), taken ? (orig & 0x00FFFFFF) : orig) << x << "," << y;
            // target pixel = (pw - o.x + x, ph - o.y + y) = (x + 2, y + 1)
            const int tx = x + 2, ty = y + 1;
            if (tx >= 8 || ty >= 10) continue;
            uint32_t want = 0;
            if (taken) want = orig;
            else if ((frame && x <= 5 && !(x == 0 && (y == 0 || y == 7)) && !(x == 5 && (y == 0 || y == 7))) ||
                     (x == 5 && y > 0 && y < 7))
                want = orig & 0x00FFFFFF;  // lines next to the piece: colour kept, transparent
            EXPECT_EQ(target.at(tx, ty), want) << x << "," << y;
        }
    // The picture point (cx, cy) lands at (pw - pw/2, ph - ph/2).
    EXPECT_EQ(target.at(4, 5), source.at(2, 4) | 0xFF000000u);
    // The boundary's frame is now transparent.
    EXPECT_EQ(boundary.at(0, 3) >> 24, 0u);
    EXPECT_EQ(boundary.at(9, 3) >> 24, 0u);
}

TEST_F(FillFixture, StopsAtTheOriginBoundAndSecondFillTakesNothing) {
    // Centre (6, 4) with a tiny 4x4 target: origin (8, 6), so only x < 8, y < 6 are taken.
    Tex target(4, 4);
    GAMETOOLS::CopyPiece(7, 3, source.buf(), target.buf(), boundary.buf(), iPOINT(4, 4), 6, 4);
    for (int y = 1; y < 7; ++y)
        for (int x = 6; x < 9; ++x)
            EXPECT_EQ((source.at(x, y) >> 24) == 0, x < 8 && y < 6) << x << "," << y;
    // Writes beyond the small target's left/top are clipped (target pixel x - 4, y - 2).
    EXPECT_EQ(target.at(2, 1), source.at(6, 3) | 0xFF000000u);
    Tex again(4, 4);
    GAMETOOLS::CopyPiece(7, 3, source.buf(), again.buf(), boundary.buf(), iPOINT(4, 4), 6, 4);
    for (uint32_t p : again.px) EXPECT_EQ(p >> 24, 0u);
}

TEST_F(FillFixture, SeedOnALineCopiesOnlyItsNeighbours) {
    Tex target(20, 20);
    GAMETOOLS::CopyPiece(5, 3, source.buf(), target.buf(), boundary.buf(), iPOINT(20, 20), 5, 3);
    // origin (15, 13); target = (x + 5, y + 7). The seed's neighbours: (6,3), (4,3) taken,
    // (5,4), (5,2) lines. The fill then goes on from the taken ones.
    EXPECT_EQ(target.at(4 + 5, 3 + 7), source.at(4, 3) | 0xFF000000u);
    EXPECT_EQ(target.at(6 + 5, 3 + 7), source.at(6, 3) | 0xFF000000u);
    // Both sides are taken; the line itself never turns opaque.
    for (int y = 0; y < 8; ++y) EXPECT_EQ(target.at(10, y + 7) >> 24, 0u);
    EXPECT_EQ(target.at(10, 3 + 7), source.at(5, 3) & 0x00FFFFFF);
}

TEST(RasterFill, FillLargerThanTheOldFixedFrontierIsComplete) {
    // A 3000x3 open strip has a wavefront of over 2000 points after a while
    // when seeded in the middle of a 2500x2500 field: use a diagonal front instead.
    const int n = 1200;
    Tex src(n, n, 0xFF336699), bnd(n, n, 0xFFFFFFFF), tgt(n + 1, n + 1);
    GAMETOOLS::CopyPiece(n / 2, n / 2, src.buf(), tgt.buf(), bnd.buf(), iPOINT(n + 1, n + 1), n / 2, n / 2);
    size_t opaque = 0;
    for (uint32_t p : tgt.px) opaque += (p >> 24) == 0xFF;
    EXPECT_EQ(opaque, size_t(n - 2) * (n - 2));
}

TEST(RasterEmboss, DeltaFormLightensDarkensAndClampsOnlyVisiblePixels) {
    struct Case {
        uint32_t in;
        int delta;
        uint32_t out;
    };
    const Case cases[] = {
        {0xFF102030, 16, 0xFF203040}, {0xFF102030, -32, 0xFF000010}, {0x80F0F0F0, 40, 0x80FFFFFF},
        {0x00102030, 50, 0x00102030}, {0x01102030, 0, 0x01102030},
    };
    for (const Case& c : cases) {
        Tex t(2, 2, c.in);
        GAMETOOLS::DrawPointInTex(1, 1, t.buf(), c.delta);
        EXPECT_EQ(t.at(1, 1), c.out) << std::hex << c.in << " " << std::dec << c.delta;
        EXPECT_EQ(t.at(0, 0), c.in);
        GAMETOOLS::DrawPointInTex(2, 1, t.buf(), c.delta);  // outside: nothing
        GAMETOOLS::DrawPointInTex(-1, 0, t.buf(), c.delta);
        EXPECT_EQ(t.at(0, 0), c.in);
    }
}

TEST(RasterEmboss, CoverageFormSetsOnlyAlpha) {
    struct Case {
        double coverage;
        uint32_t alpha;
    };
    for (Case c : {Case{0.0, 255}, Case{0.75, 180}, Case{1.5, 0}, Case{9.0, 0}}) {
        Tex t(1, 1, 0x12345678);
        GAMETOOLS::DrawPointInTex(0, 0, t.buf(), 0xFFFFFFFF, c.coverage);
        EXPECT_EQ(t.at(0, 0), (c.alpha << 24) | 0x345678u) << c.coverage;
    }
}

TEST(RasterOutline, ListHoldsPointsInReverseOrder) {
    std::vector<iPOINT> pts;
    for (int i = 0; i < 24; ++i) pts.push_back(iPOINT(i, -i));
    auto* anchor = new VUZ::JINCUTVECTOR;
    GAMETOOLS::IpointToCutVector(pts.data(), anchor, 24);
    EXPECT_EQ(GAMETOOLS::CutVectorLength(anchor), 24);
    int want = 23;
    for (auto* v = anchor->next; v; v = v->next, --want) {
        EXPECT_EQ(v->index, want);
        EXPECT_EQ(v->x, float(want));
        EXPECT_EQ(v->y, float(-want));
    }
    EXPECT_EQ(want, -1);
    GAMETOOLS::FreeCutVector(anchor);
}

TEST(RasterOutline, EvenOddInsideTest) {
    // An L-shaped outline (counted clockwise), relative to origin (100, 50).
    const iPOINT pts[] = {{-10, -10}, {10, -10}, {10, 0}, {0, 0}, {0, 10}, {-10, 10}};
    auto* anchor = new VUZ::JINCUTVECTOR;
    GAMETOOLS::IpointToCutVector(pts, anchor, 6);
    struct Case {
        int x, y, inside;
    };
    const Case cases[] = {
        {95, 45, 1},   {105, 45, 1}, {105, 55, 0}, {95, 55, 1}, {150, 50, 0}, {100, 30, 0},
        {89, 45, 0},   // left of the outline
        // On the height of a horizontal edge only the slanted or vertical edges
        // count, each with its lower end at y >= ty: a top edge is outside, a
        // bottom edge inside.
        {105, 40, 0},  {115, 40, 0}, {95, 60, 1}, {105, 60, 0}, {105, 50, 1}, {115, 50, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GAMETOOLS::InsideObj(anchor, 100, 50, c.x, c.y), c.inside) << c.x << "," << c.y;
    GAMETOOLS::FreeCutVector(anchor);

    // Fractional points truncate towards zero; an empty list is outside.
    auto* tri = new VUZ::JINCUTVECTOR;
    EXPECT_EQ(GAMETOOLS::InsideObj(tri, 0, 0, 0, 0), 0);
    iPOINT none[1] = {{0, 0}};
    GAMETOOLS::IpointToCutVector(none, tri, 0);
    EXPECT_EQ(GAMETOOLS::CutVectorLength(tri), 0);
    GAMETOOLS::FreeCutVector(tri);
}

TEST(RasterMisc, FillMinMaxAndUnusedDrawersStayInside) {
    Tex big(12, 12, 0xFF808080);
    PixelBuffer view(&big.at(2, 2), 8, 8, 12);
    GAMETOOLS::PillAll(0xFF404040, view);
    EXPECT_EQ(big.at(1, 1), 0xFF808080u);
    EXPECT_EQ(big.at(2, 2), 0xFF404040u);
    EXPECT_EQ(big.at(9, 9), 0xFF404040u);
    EXPECT_EQ(big.at(10, 9), 0xFF808080u);
    EXPECT_EQ(GAMETOOLS::MaxInt(-3, 2), 2);
    EXPECT_EQ(GAMETOOLS::MinInt(-3, 2), -3);
    GAMETOOLS::DrawCircle(4, 4, 6, view, 0);
    GAMETOOLS::DrawKub(4, 4, 9, view, 1);
    GAMETOOLS::DrawLineInTexWu(-5, -3, 20, 11, view, 0);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 2 || x >= 10 || y < 2 || y >= 10) {
                ASSERT_EQ(big.at(x, y), 0xFF808080u) << x << "," << y;
            }
    EXPECT_EQ(big.at(6, 6), 0xFF222222u);  // the star's centre darkened by 30
}

}  // namespace

namespace {

// The fill as frontier steps, ring by ring: the reference the span fill of
// CopyPiece must match pixel for pixel.
void FrontierFill(int sx, int sy, const PixelBuffer& src, const PixelBuffer& tgt, const PixelBuffer& bnd,
                  iPOINT size, int cx, int cy) {
    GAMETOOLS::CopyPieceState s;
    s.source = src;
    s.target = tgt;
    s.boundary = bnd;
    s.targetSize = size;
    s.origin = iPOINT(cx + size.x / 2, cy + size.y / 2);
    GAMETOOLS::ClearFrameAlpha(bnd);
    std::vector<iPOINT> a{iPOINT(sx, sy)}, b;
    for (;;) {
        GAMETOOLS::CopyPieceOneStep(a, b, s);
        if (b.empty()) break;
        GAMETOOLS::CopyPieceOneStep(b, a, s);
        if (a.empty()) break;
    }
}

TEST(RasterFill, SpanFillTakesExactlyWhatTheFrontierStepsTake) {
    // A picture crossed by tabbed edges in both directions; pieces cut one
    // after the other from one shared copy, seeds inside, on lines and at
    // the frame, targets smaller than the pieces.
    const int w = 120, h = 90;
    Tex pic(w, h), grid(w, h, 0xFFFFFFFF);
    uint32_t r = 7;
    for (auto& p : pic.px) {
        r = r * 1103515245u + 12345u;
        p = (r & 0x3u) == 0 ? (r >> 8) & 0x00FFFFFFu : 0xFF000000u | (r >> 8);  // some already taken
    }
    for (int k = 1; k < 4; ++k) {
        iPOINT pts[7] = {{30 * k - 3, 10}, {30 * k, 18}, {30 * k - 8, 25}, {30 * k - 12, 35},
                         {30 * k - 8, 44}, {30 * k, 52}, {30 * k - 2, 60}};
        GAMETOOLS::DrawBezier7(iPOINT(30 * k, 0), iPOINT(30 * k, 89), pts, grid.buf(), 0x00FFFFFF, 3);
    }
    GAMETOOLS::DrawLineInTex(0, 45, 119, 45, grid.buf(), 0x00FFFFFF);
    Tex picA = pic, picB = pic, gridA = grid, gridB = grid;
    const int seeds[][2] = {{15, 20}, {45, 70}, {30, 10}, {80, 20}, {0, 0}, {100, 60}, {47, 45}, {110, 85}};
    for (const auto& sd : seeds) {
        for (iPOINT size : {iPOINT(41, 41), iPOINT(17, 23)}) {
            Tex ta(size.x, size.y), tb(size.x, size.y);
            GAMETOOLS::CopyPiece(sd[0], sd[1], picA.buf(), ta.buf(), gridA.buf(), size, sd[0], sd[1]);
            FrontierFill(sd[0], sd[1], picB.buf(), tb.buf(), gridB.buf(), size, sd[0], sd[1]);
            EXPECT_EQ(ta.px, tb.px) << sd[0] << "," << sd[1] << " " << size.x;
            EXPECT_EQ(picA.px, picB.px) << sd[0] << "," << sd[1] << " " << size.x;
        }
    }
}

}  // namespace
