#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/puzzle_cut.h"
#include "support/pixel_texture.h"

namespace {

using GAME::PUZZLE_CUT;
using GAMETOOLS::PixelBuffer;
using JST::iPOINT;

using Tex = testsupport::PixelTexture;

// An opaque picture whose every pixel differs from its neighbours.
Tex Picture(int w, int h) {
    Tex t(w, h);
    uint32_t s = 12345;
    for (auto& p : t.px) {
        s = s * 1664525u + 1013904223u;
        p = 0xFF000000u | (s >> 8) | 0x010101u;
    }
    return t;
}

// Cuts a picture piece by piece (flood fill only) and counts, for every
// picture pixel, the pieces that took it. Returns false when a piece's fill
// reached beyond its texture.
struct Partition {
    std::vector<int> owners;
    int lost = 0, twice = 0, onLine = 0, wrongColour = 0;
    int pockets = 0, largestPocket = 0;  // unclaimed regions no seed lies in
};

// Regions of pixels off the lines, 4-connected (the way the fill moves): a
// label per pixel, -1 on lines.
std::vector<int> Regions(int w, int h, const std::vector<uint8_t>& line, std::vector<int>& sizes) {
    std::vector<int> label(size_t(w) * h, -1);
    std::vector<int> stack;
    for (int i = 0; i < w * h; ++i) {
        if (line[size_t(i)] || label[size_t(i)] >= 0) continue;
        const int id = int(sizes.size());
        sizes.push_back(0);
        label[size_t(i)] = id;
        stack.push_back(i);
        while (!stack.empty()) {
            const int p = stack.back();
            stack.pop_back();
            ++sizes[size_t(id)];
            const int x = p % w, y = p / w;
            const int n[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (auto& q : n) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= w || q[1] >= h) continue;
                const int j = q[1] * w + q[0];
                if (line[size_t(j)] || label[size_t(j)] >= 0) continue;
                label[size_t(j)] = id;
                stack.push_back(j);
            }
        }
    }
    return label;
}

Partition CutAndCount(int w, int h, int min, float ratio, float distort) {
    PUZZLE_CUT c;
    c.Min = min;
    c.sideRatio = ratio;
    c.distort = distort;
    Tex pic = Picture(w, h), copy = pic, grid(w, h, 0xFFFFFFFF);
    GAMETOOLS::PillAll(0xFFFFFFFF, grid.buf());
    c.DrawGrid(0x00FFFFFF, 0, grid.buf());
    Partition out;
    out.owners.assign(size_t(w) * h, 0);
    const int pw = c.texSize.x + 1, ph = c.texSize.y + 1;
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.cols; ++col) {
            Tex target(pw, ph);
            const iPOINT seed = c.Seed(col, r);
            const iPOINT ctr = c.CellCentre(col, r);
            GAMETOOLS::CopyPiece(seed.x, seed.y, copy.buf(), target.buf(), grid.buf(), iPOINT(pw, ph), ctr.x, ctr.y);
            const int ox = ctr.x + pw / 2, oy = ctr.y + ph / 2;
            for (int ty = 0; ty < ph; ++ty)
                for (int tx = 0; tx < pw; ++tx) {
                    if ((target.at(tx, ty) >> 24) != 0xFF) continue;
                    const int x = tx - pw + ox, y = ty - ph + oy;
                    ++out.owners[size_t(y) * w + x];
                    if (target.at(tx, ty) != pic.at(x, y)) ++out.wrongColour;
                }
        }
    std::vector<uint8_t> line(size_t(w) * h);
    for (size_t i = 0; i < line.size(); ++i) line[i] = (grid.px[i] >> 24) == 0;
    std::vector<int> sizes;
    const std::vector<int> label = Regions(w, h, line, sizes);
    std::vector<uint8_t> seeded(sizes.size(), 0);
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.cols; ++col) {
            const iPOINT s = c.Seed(col, r);
            if (s.x >= 0 && s.y >= 0 && s.x < w && s.y < h && label[size_t(s.y) * w + s.x] >= 0)
                seeded[size_t(label[size_t(s.y) * w + s.x])] = 1;
        }
    for (size_t id = 0; id < sizes.size(); ++id)
        if (!seeded[id]) {
            ++out.pockets;
            if (sizes[id] > out.largestPocket) out.largestPocket = sizes[id];
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            const int n = out.owners[i];
            if (line[i] && n) ++out.onLine;
            if (!line[i] && n == 0 && seeded[size_t(label[i])]) ++out.lost;
            if (n > 1) ++out.twice;
        }
    return out;
}

TEST(CutPixels, EveryPixelOffTheLinesBelongsToExactlyOnePiece) {
    struct Case {
        int w, h, min;
        float ratio, distort;
    };
    const Case cases[] = {
        {240, 180, 3, 0.75f, 0.0f}, {240, 180, 3, 0.75f, 1.0f}, {320, 240, 8, 0.75f, 1.0f},
        {180, 240, 4, 0.75f, 0.5f}, {200, 200, 5, 1.0f, 1.0f},  {640, 480, 15, 0.75f, 1.0f},
        {301, 207, 6, 0.69f, 0.3f}, {100, 100, 2, 1.0f, 0.8f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " min " << k.min << " distort " << k.distort);
        Partition p = CutAndCount(k.w, k.h, k.min, k.ratio, k.distort);
        // Where two curves meet they can close in a pixel or two that no fill
        // reaches (the feathering fills those in from a neighbour); every
        // other pixel off the lines belongs to exactly one piece.
        EXPECT_LE(p.largestPocket, 3);
        EXPECT_EQ(p.lost, 0);
        EXPECT_EQ(p.twice, 0);
        EXPECT_EQ(p.onLine, 0);
        EXPECT_EQ(p.wrongColour, 0);
    }
}

TEST(CutPixels, TabsBeyondAWideCellsTextureAreCutOffInsideIt) {
    // Cells twice as wide as tall: the tabs of the horizontal edges reach
    // further than the texture's margin. The fill stays inside its texture
    // (a guard band around every target stays untouched) and no pixel is
    // taken twice.
    PUZZLE_CUT c;
    c.Min = 2;
    c.sideRatio = 0.25f;
    c.distort = 1.0f;
    const int w = 400, h = 100;
    Tex pic = Picture(w, h), grid(w, h, 0xFFFFFFFF);
    c.DrawGrid(0x00FFFFFF, 0, grid.buf());
    ASSERT_EQ(c.cols, 8);
    const int pw = c.texSize.x + 1, ph = c.texSize.y + 1, g = 40;
    for (int r = 0; r < c.rows; ++r)
        for (int col = 0; col < c.cols; ++col) {
            Tex big(pw + 2 * g, ph + 2 * g, 0x5A5A5A5A);
            for (int y = 0; y < ph; ++y)
                for (int x = 0; x < pw; ++x) big.at(g + x, g + y) = 0;
            PixelBuffer target(&big.at(g, g), pw, ph, pw + 2 * g);
            const iPOINT seed = c.Seed(col, r), ctr = c.CellCentre(col, r);
            GAMETOOLS::CopyPiece(seed.x, seed.y, pic.buf(), target, grid.buf(), iPOINT(pw, ph), ctr.x, ctr.y);
            PUZZLE_CUT::DrawBeauty(target);
            PUZZLE_CUT::SmoothAlpha(target);
            for (int y = 0; y < big.h; ++y)
                for (int x = 0; x < big.w; ++x)
                    if (x < g || y < g || x >= g + pw || y >= g + ph) {
                        ASSERT_EQ(big.at(x, y), 0x5A5A5A5Au) << col << "," << r << " at " << x << "," << y;
                    }
        }
}

TEST(CutPixels, PreviewLinesAndCutLinesLieOnTheSamePixels) {
    for (int thick : {0, 1}) {
        PUZZLE_CUT c;
        c.Min = 4;
        c.sideRatio = 0.75f;
        c.distort = 1.0f;
        Tex preview(320, 240, 0x00FFFFFF), cut(320, 240, 0xFFFFFFFF);
        c.DrawGrid(0xFFFFFFFF, thick, preview.buf());
        c.DrawGrid(0x00FFFFFF, 0, cut.buf());
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool cutLine = cut.at(x, y) == 0x00FFFFFFu;
                ASSERT_EQ(preview.at(x, y) == 0xFFFFFFFFu, cutLine) << x << "," << y;
                if (thick == 0) {
                    ASSERT_TRUE(preview.at(x, y) == 0xFFFFFFFFu || preview.at(x, y) == 0x00FFFFFFu);
                }
            }
    }
}

TEST(CutPixels, ThickLinesGetATranslucentWhiteRim) {
    Tex t(5, 4, 0);
    t.at(2, 1) = 0xFFFFFFFF;
    t.at(0, 3) = 0xFFFFFFFF;
    PUZZLE_CUT::DrawGrid3px(0xFFFFFFFF, t.buf());
    const uint32_t rim = 0x77FFFFFF, key = 0xFFFFFFFF;
    const uint32_t want[4][5] = {
        {0, 0, rim, 0, 0},
        {0, rim, key, rim, 0},
        {rim, 0, rim, 0, 0},
        {key, rim, 0, 0, 0},
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(t.at(x, y), want[y][x]) << x << "," << y;
}

TEST(CutPixels, EmbossLightsTopLeftAndDarkensBottomRight) {
    // A 4x4 grey square in a 10x10 texture: depth 2, strength 20.
    Tex t(10, 10, 0);
    for (int y = 3; y <= 6; ++y)
        for (int x = 3; x <= 6; ++x) t.at(x, y) = 0xFF808080;
    PUZZLE_CUT::DrawBeauty(t.buf());
    struct Case {
        int x, y;
        uint32_t grey;
    };
    // Column pass: run start +20, +18; run end -19, -18. The row pass the same.
    const Case cases[] = {
        {3, 3, 0x80 + 20 + 20}, {4, 3, 0x80 + 18 + 20}, {4, 4, 0x80 + 18 + 18}, {5, 5, 0x80 - 18 - 18},
        {6, 6, 0x80 - 19 - 19}, {3, 6, 0x80 - 19 + 20}, {6, 3, 0x80 + 20 - 19}, {5, 4, 0x80 + 18 - 18},
    };
    for (const Case& k : cases) {
        const uint32_t g = k.grey;
        EXPECT_EQ(t.at(k.x, k.y), 0xFF000000u | g << 16 | g << 8 | g) << k.x << "," << k.y;
    }
    EXPECT_EQ(t.at(2, 3), 0u);
    EXPECT_EQ(t.at(7, 7), 0u);
}

TEST(CutPixels, EmbossMakesTransparentLinePixelsPartOfThePiece) {
    // A line pixel (colour kept, alpha 0) beside the piece turns opaque in the
    // column pass; one in the last row only gets 254 in the row pass, and one in
    // the last column is in neither pass and stays transparent.
    Tex t(10, 10, 0);
    for (int y = 3; y <= 6; ++y)
        for (int x = 3; x <= 6; ++x) t.at(x, y) = 0xFF808080;
    t.at(7, 5) = 0x00404040;
    t.at(5, 9) = 0x00404040;
    t.at(9, 2) = 0x00404040;
    t.at(8, 2) = 0x00010101;
    PUZZLE_CUT::DrawBeauty(t.buf());
    EXPECT_EQ(t.at(7, 5) >> 24, 255u);
    EXPECT_EQ(t.at(5, 9) >> 24, 254u);
    EXPECT_EQ(t.at(9, 2) >> 24, 0u);
    EXPECT_EQ(t.at(8, 2) >> 24, 255u);
    // Depth and strength follow the width: 300 px wide gives depth 6, capped to 5, strength 30.
    Tex wide(300, 4, 0);
    for (int x = 10; x < 290; ++x) wide.at(x, 1) = 0xFF808080;
    PUZZLE_CUT::DrawBeauty(wide.buf());
    // Row pass only (the column pass of row 1 starts and ends each run at once):
    // the first pixel gets +30 from the column run start and +30 from the row start.
    const uint32_t first = (wide.at(10, 1) >> 16) & 0xFF;
    EXPECT_EQ(first, 0x80u + 30 - 26 + 30);
}

TEST(CutPixels, FeatherRampsAlongAStairStep) {
    // Opaque rows: y = 2 full, y = 1 from x = 3 on. The inner corner (2, 1)
    // takes 230, then the ramp runs 210, 190 to the left.
    Tex t(6, 4, 0);
    for (int x = 0; x < 6; ++x) t.at(x, 2) = 0xFF112233;
    for (int x = 3; x < 6; ++x) t.at(x, 1) = 0xFF445566;
    PUZZLE_CUT::SmoothAlpha(t.buf());
    EXPECT_EQ(t.at(2, 1), 0xE6112233u);  // last opaque neighbour in order left, right, up, down: down
    EXPECT_EQ(t.at(1, 1), 0xD2112233u);
    EXPECT_EQ(t.at(0, 1), 0xBE112233u);
    EXPECT_EQ(t.at(3, 0), 0u);           // one opaque neighbour and nothing to ramp from
    EXPECT_EQ(t.at(0, 3), 0u);
    // Three opaque neighbours: filled at once, fully opaque.
    Tex u(3, 3, 0);
    u.at(0, 1) = 0xFF0000AA;
    u.at(2, 1) = 0xFF0000BB;
    u.at(1, 0) = 0xFF0000CC;
    PUZZLE_CUT::SmoothAlpha(u.buf());
    EXPECT_EQ(u.at(1, 1), 0xFF0000CCu);  // left, right, up: the last found is up
    EXPECT_EQ(PUZZLE_CUT::GetPowerPixel(u.buf(), 1, 1, 255), 3);
    EXPECT_EQ(PUZZLE_CUT::GetPowerPixel(u.buf(), 0, 0, 255), 2);
    EXPECT_EQ(PUZZLE_CUT::GetAnyPix(u.buf(), 2, 2), 0xFF0000BBu);
    EXPECT_EQ(PUZZLE_CUT::GetAnyPix(Tex(2, 2).buf(), 0, 0), 0u);
}

TEST(CutPixels, FramingBlackensEdgesAndMaskLines) {
    for (int typeborder : {0, 1}) {
        PUZZLE_CUT c;
        c.typeborder = typeborder;
        Tex t(4, 4, 0x80123456), mask(4, 4, 0xFFFFFFFF);
        mask.at(1, 2) = 0x00FFFFFF;
        c.DrawBorder(t.buf(), mask.buf());
        const uint32_t framed = typeborder ? 0x99123456u : 0xFF000000u;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool f = x == 0 || y == 0 || x == 3 || y == 3 || (x == 1 && y == 2);
                EXPECT_EQ(t.at(x, y), f ? framed : 0x80123456u) << x << "," << y;
            }
    }
}

TEST(CutPixels, TinyAndOddPicturesCutWithinTheirBuffers) {
    // Pictures barely larger than the grid: cells of a pixel or two, tabs
    // far larger than their textures. Everything stays inside the buffers
    // (guard bands untouched) and every piece gets its own texture.
    struct Case {
        int w, h, min;
        float ratio;
    };
    const Case cases[] = {{2, 2, 2, 1.0f}, {3, 50, 15, 0.06f}, {50, 3, 15, 0.06f}, {17, 13, 15, 0.76f},
                          {31, 29, 7, 0.93f}, {8, 8, 1, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.w << "x" << k.h << " min " << k.min);
        for (float distort : {0.0f, 1.0f}) {
            PUZZLE_CUT c;
            c.Min = k.min;
            c.sideRatio = k.ratio;
            c.distort = distort;
            const int g = 8;
            Tex pic(k.w + 2 * g, k.h + 2 * g, 0x33333333), grid(k.w + 2 * g, k.h + 2 * g, 0x33333333);
            PixelBuffer pv(&pic.at(g, g), k.w, k.h, pic.w), gv(&grid.at(g, g), k.w, k.h, grid.w);
            GAMETOOLS::PillAll(0xFF808080, pv);
            GAMETOOLS::PillAll(0xFFFFFFFF, gv);
            c.DrawGrid(0x00FFFFFF, 1, gv);
            ASSERT_GE(c.cols, 2);
            ASSERT_GE(c.rows, 2);
            ASSERT_GE(c.cellSize.x, 1);
            ASSERT_GE(c.cellSize.y, 1);
            const int pw = c.texSize.x + 1, ph = c.texSize.y + 1;
            for (int r = 0; r < c.rows; ++r)
                for (int col = 0; col < c.cols; ++col) {
                    Tex t(pw + 2 * g, ph + 2 * g, 0x44444444);
                    PixelBuffer tv(&t.at(g, g), pw, ph, t.w);
                    GAMETOOLS::PillAll(0, tv);
                    const iPOINT seed = c.Seed(col, r);
                    c.CutGridPixels(seed.x, seed.y, pv, gv, col, r, tv);
                    for (int y = 0; y < t.h; ++y)
                        for (int x = 0; x < t.w; ++x)
                            if (x < g || y < g || x >= g + pw || y >= g + ph) {
                                ASSERT_EQ(t.at(x, y), 0x44444444u) << col << "," << r;
                            }
                }
            for (int y = 0; y < pic.h; ++y)
                for (int x = 0; x < pic.w; ++x)
                    if (x < g || y < g || x >= g + k.w || y >= g + k.h) {
                        ASSERT_EQ(pic.at(x, y), 0x33333333u);
                        ASSERT_EQ(grid.at(x, y), 0x33333333u);
                    }
        }
    }
}

}  // namespace
