// The cut's grid: its values, the jittered nodes, the cut lines with their
// tabs and every piece's outline.
#include "board/puzzle_cut.h"

#include <cmath>

#include "board/puzzle_cut_internal.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace GAME {

namespace {

using cut::OrGameGfx;
using GAMETOOLS::PixelBuffer;

}  // namespace

// Returns the piece count for the longer side: m divided by sideRatio, rounded half up. A ratio
// that is zero, negative, NaN or infinite counts as 1, and a result at or above one million (or
// NaN) comes back as 1000000. Example: m = 4 and ratio 0.75 give 4 / 0.75 + 0.5 = 5.83, so 5.
int CutLongerCount(int m, float sideRatio) {
    float ratio = sideRatio;
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) ratio = 1.0f;
    const double v = static_cast<float>(m) / ratio + 0.5;
    if (!(v < 1.0e6)) return 1000000;
    return static_cast<int>(v);
}

// ---------------------------------------------------------------------------
// Grid values

void PUZZLE_CUT::ComputeGrid(int W, int H) {
    // Sizes below one pixel are raised to 1, so the cell divisions below never divide by a
    // zero-sized picture.
    if (W < 1) W = 1;
    if (H < 1) H = 1;
    pictureSize = JST::iPOINT(W, H);
    // At least 2 x 2 pieces, and no more pieces along a side than its pixels.
    int m = Min < 2 ? 2 : Min;
    const int shorter = W > H ? H : W, longer = W > H ? W : H;
    // If the shorter side has fewer pixels than m, m drops to that pixel count, but never below 2.
    // A side of 1 pixel still gets 2 pieces.
    if (m > shorter) m = shorter < 2 ? 2 : shorter;
    int other = CutLongerCount(m, sideRatio);
    if (other < 2) other = 2;
    if (other > longer) other = longer < 2 ? 2 : longer;
    // m goes on the shorter side. That is rows when the picture is wider than tall, else columns,
    // so a square picture puts m in columns. Example: 800 x 600 with Min 4 and sideRatio 0.75
    // gives 4 rows and 5 columns.
    if (W > H) {
        rows = m;
        cols = other;
    } else {
        cols = m;
        rows = other;
    }
    // Cell sizes are rounded to the nearest pixel, so cols * cellSize.x need not equal W. DrawGrid
    // pins the last column and row of nodes to W and H, so the outer cells take up the difference.
    cellSize.x = static_cast<int>(static_cast<double>(W) / cols + 0.5);
    cellSize.y = static_cast<int>(static_cast<double>(H) / rows + 0.5);

    float dist = distort;
    if (!(dist > 0.0f)) dist = 0.0f;  // negative or not a number: no distortion
    // d is the node jitter as a fraction of the cell width, from 0 to 0.2: distort is clamped to
    // [0, 1] and divided by 5. For example, distort 0.5 gives d = 0.1.
    d = (dist < 1.0f ? dist : 1.0f) / 5.0f;

    // Each piece texture is the cell plus, on each side, room for the jitter (cellSize.x * d) and
    // 30% of the cell height. Example: a 160 x 150 cell with d 0.1 gives 2*16 + 2*45 = 122, so
    // texSize is 282 x 272.
    const int margin = 2 * static_cast<int>(static_cast<float>(cellSize.x) * d) +
                       2 * static_cast<int>(cellSize.y * 0.3);
    texSize = JST::iPOINT(cellSize.x + margin, cellSize.y + margin);

    // There is one node per grid corner, (cols+1) * (rows+1) in all, and kOutlinePoints outline
    // points per piece. All are zeroed here and filled by DrawGrid.
    nodes.assign(static_cast<size_t>(cols + 1) * (rows + 1), JST::iPOINT(0, 0));
    outline.assign(static_cast<size_t>(cols) * rows * kOutlinePoints, JST::iPOINT(0, 0));
}

// Centre of the unjittered cell in picture pixels; the outline points are stored relative to it.
JST::iPOINT PUZZLE_CUT::CellCentre(int col, int row) const {
    return JST::iPOINT(col * cellSize.x + cellSize.x / 2, row * cellSize.y + cellSize.y / 2);
}

// Outlines are stored row by row, with piece (col, row) starting at (row * cols + col) *
// kOutlinePoints. There is no bounds check, so col and row must lie inside the grid.
const JST::iPOINT* PUZZLE_CUT::PieceOutline(int col, int row) const {
    return outline.data() + (static_cast<size_t>(row) * cols + col) * kOutlinePoints;
}

// x is the midpoint of a left-side and a right-side outline point (23 and 7), and y the midpoint
// of a top-side and a bottom-side point (1 and 13). Adding the cell centre turns the result back
// into picture pixels.
JST::iPOINT PUZZLE_CUT::Seed(int col, int row) const {
    const JST::iPOINT* p = PieceOutline(col, row);
    const JST::iPOINT c = CellCentre(col, row);
    return JST::iPOINT((p[23].x + p[7].x) / 2 + c.x, (p[1].y + p[13].y) / 2 + c.y);
}

// ---------------------------------------------------------------------------
// Tabs and lines

void PUZZLE_CUT::InitPuzzleEar(JST::iPOINT* p) {
    // Tab points in edge-local units: x is a percentage along the edge from start to end, y a
    // percentage of the edge length across it. WriteOutlines stores only entries 1 to 5.
    static const int ear[kEarPoints][2] = {{25, -3}, {48, 0}, {35, 16}, {50, 25}, {65, 16}, {52, 0}, {75, -3}};
    for (int i = 0; i < kEarPoints; ++i) p[i] = JST::iPOINT(ear[i][0], ear[i][1]);
}

// Each point becomes u% of the edge vector plus v% of its perpendicular (a, b), offset by (x0, y0)
// and truncated toward zero. flip mirrors the tab to the other side. Example: for an edge
// (0,0)-(100,0), (50,25) maps to (50,25), and flipped gives x = 49.98, so (49,-25).
void PUZZLE_CUT::ChangeCoordFromVector(int x0, int y0, int x1, int y1, JST::iPOINT* p, bool flip) {
    const int dx = x1 - x0, dy = y1 - y0;
    // The edge vector turned by 1.57 rad: a quarter turn clockwise on screen.
    const float a = static_cast<float>(dx * 0.0007963267107332633 - dy * 0.9999996829318346);
    const float b = static_cast<float>(dx * 0.9999996829318346 + dy * 0.0007963267107332633);
    for (int i = 0; i < kEarPoints; ++i) {
        const int u = p[i].x;
        const int v = flip ? -p[i].y : p[i].y;
        const float ax = static_cast<float>(a * (v / 100.0));
        const float by = static_cast<float>(b * (v / 100.0));
        const float x = static_cast<float>(ax + dx * u / 100.0);
        const float y = static_cast<float>(by + dy * u / 100.0);
        p[i] = JST::iPOINT(static_cast<int>(x + static_cast<float>(x0)), static_cast<int>(y + static_cast<float>(y0)));
    }
}

// An inner edge is shared by two pieces, so its start, end and five tab points are written into
// both outlines, each relative to that piece's own centre. The two pieces take the shared points
// in opposite index order, for example 6,7..11,12 on one side and 0,23..19,18 on the neighbour's.
// This keeps each outline one unbroken loop. Here c and r are the edge's end node.
void PUZZLE_CUT::WriteOutlines(int, bool vertical, int c, int r, JST::iPOINT start, JST::iPOINT end,
                               const JST::iPOINT* ear) {
    auto put = [this](int col, int row, int idx, JST::iPOINT pt) {
        const JST::iPOINT cc = CellCentre(col, row);
        outline[(static_cast<size_t>(row) * cols + col) * kOutlinePoints + idx] = JST::iPOINT(pt.x - cc.x, pt.y - cc.y);
    };
    if (vertical) {
        // Right side of (c - 1, r - 1), left side of (c, r - 1).
        const int lc = c - 1, rc = c, rr = r - 1;
        put(lc, rr, 6, start);
        for (int i = 1; i <= 5; ++i) put(lc, rr, 6 + i, ear[i]);
        put(lc, rr, 12, end);
        put(rc, rr, 0, start);
        for (int i = 1; i <= 5; ++i) put(rc, rr, 24 - i, ear[i]);
        put(rc, rr, 18, end);
    } else {
        // Bottom side of (c - 1, r - 1), top side of (c - 1, r).
        const int cc = c - 1, tr = r - 1, br = r;
        put(cc, tr, 18, start);
        for (int i = 1; i <= 5; ++i) put(cc, tr, 18 - i, ear[i]);
        put(cc, tr, 12, end);
        put(cc, br, 0, start);
        for (int i = 1; i <= 5; ++i) put(cc, br, i, ear[i]);
        put(cc, br, 6, end);
    }
}

// Only border pieces are visited. Each straight outer side gets its five middle points set to that
// side's midpoint.
void PUZZLE_CUT::WriteBorderSides() {
    const int hw = cellSize.x / 2, hh = cellSize.y / 2;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (r != 0 && c != 0 && r != rows - 1 && c != cols - 1) continue;
            JST::iPOINT* p = outline.data() + (static_cast<size_t>(r) * cols + c) * kOutlinePoints;
            const JST::iPOINT cc = CellCentre(c, r);
            auto rel = [&](JST::iPOINT n) { return JST::iPOINT(n.x - cc.x, n.y - cc.y); };
            // Corners from the nodes (the inner edges write the same values).
            p[0] = rel(Node(c, r));
            p[6] = rel(Node(c + 1, r));
            p[12] = rel(Node(c + 1, r + 1));
            p[18] = rel(Node(c, r + 1));
            if (r == 0)
                for (int i = 1; i <= 5; ++i) p[i] = JST::iPOINT(0, -hh);
            if (c == cols - 1)
                for (int i = 7; i <= 11; ++i) p[i] = JST::iPOINT(hw, 0);
            if (r == rows - 1)
                for (int i = 13; i <= 17; ++i) p[i] = JST::iPOINT(0, hh);
            if (c == 0)
                for (int i = 19; i <= 23; ++i) p[i] = JST::iPOINT(-hw, 0);
            // Corners on the left and right columns are forced to x = -hw and hw, even when W is
            // not cols * cellSize.x. The y values of bottom-row corners keep the node value.
            if (c == 0) p[0].x = p[18].x = -hw;
            if (c == cols - 1) p[6].x = p[12].x = hw;
        }
    }
}

// Steps run in a fixed order: ComputeGrid, then node jitter, then inner vertical and horizontal
// edges, then border sides. Without pixels only the geometry is computed and nothing is drawn.
void PUZZLE_CUT::DrawGrid(unsigned long colour, int thick, const PixelBuffer& buf) {
    ComputeGrid(buf.width, buf.height);
    const int W = pictureSize.x, H = pictureSize.y;
    const int cw = cellSize.x, ch = cellSize.y;

    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const int k = r * (cols + 1) + c;
            float j = 0.0f;
            // Each node is shifted by j on both axes, in the same direction for both, with draws
            // keyed by the node index k. Example: cw 160, d 0.1 and a draw of 5000 give j1 0.5 and
            // j = 8.
            if (d != 0.0f) {
                const float j1 = static_cast<float>((VUZ::ST_RANDOM::Rand(k) % 10000) * 0.0001);
                j = static_cast<float>(cw) * d * j1;
            }
            int x, y;
            if (VUZ::ST_RANDOM::RandB(k)) {
                x = static_cast<int>(static_cast<float>(cw * c) - j);
                y = static_cast<int>(static_cast<float>(ch * r) - j);
            } else {
                x = static_cast<int>(static_cast<float>(cw * c) + j);
                y = static_cast<int>(static_cast<float>(ch * r) + j);
            }
            // Nodes on the picture border are pinned to its edges, so outer sides stay straight
            // and reach the picture's last pixel.
            if (c == cols) x = W;
            if (r == rows) y = H;
            if (c == 0) x = 0;
            if (r == 0) y = 0;
            Node(c, r) = JST::iPOINT(x, y);
        }
    }

    // The curve density comes from Min clamped to 2, not from the final rows or cols.
    const int density = Min < 2 ? 2 : Min;
    // e counts edges in drawing order and keys the random choice of which side each tab bulges to.
    int e = 0;
    JST::iPOINT ear[kEarPoints];
    auto edge = [&](bool vertical, int c, int r, JST::iPOINT s, JST::iPOINT t) {
        InitPuzzleEar(ear);
        ChangeCoordFromVector(s.x, s.y, t.x, t.y, ear, !VUZ::ST_RANDOM::RandB(e));
        if (buf.pixels) GAMETOOLS::DrawBezier7(s, t, ear, buf, colour, density);
        WriteOutlines(e, vertical, c, r, s, t, ear);
        ++e;
    };
    // Vertical inner edges are drawn first, for columns 1 to cols-1 in every row, each running
    // from node (c, r-1) down to (c, r). Horizontal inner edges follow.
    for (int c = 1; c <= cols - 1; ++c)
        for (int r = 1; r <= rows; ++r) edge(true, c, r, Node(c, r - 1), Node(c, r));
    for (int r = 1; r <= rows - 1; ++r)
        for (int c = 1; c <= cols; ++c) edge(false, c, r, Node(c - 1, r), Node(c, r));
    WriteBorderSides();

    // With thick 1 the drawn lines are widened afterwards by DrawGrid3px.
    if (thick == 1 && buf.pixels) DrawGrid3px(colour, buf);
}

// If the texture cannot be locked, nothing is computed or drawn. Otherwise it is unlocked after
// drawing.
void PUZZLE_CUT::DrawGrid(unsigned long colour, int thick, unsigned long texture, VUZ::JINGFX* gfx) {
    gfx = OrGameGfx(gfx);
    PixelBuffer buf = LockPixels(gfx, texture);
    if (!buf.pixels) return;
    DrawGrid(colour, thick, buf);
    gfx->TextureUnlock(texture);
}

// Each pixel equal to key paints its four direct neighbours that differ from key with 0x77FFFFFF.
// This widens every key-coloured line by one pixel each way.
void PUZZLE_CUT::DrawGrid3px(unsigned long key, const PixelBuffer& buf) {
    const uint32_t k = static_cast<uint32_t>(key);
    for (int y = 0; y < buf.height; ++y) {
        for (int x = 0; x < buf.width; ++x) {
            if (buf.At(x, y) != k) continue;
            const int n[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& q : n)
                if (buf.Inside(q[0], q[1]) && buf.At(q[0], q[1]) != k) buf.At(q[0], q[1]) = 0x77FFFFFFu;
        }
    }
}

}  // namespace GAME
