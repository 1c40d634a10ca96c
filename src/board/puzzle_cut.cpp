#include "board/puzzle_cut.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace GAME {

namespace {

using GAMETOOLS::AlphaOf;
using GAMETOOLS::MinInt;
using GAMETOOLS::PixelBuffer;

VUZ::JINGFX* OrGameGfx(VUZ::JINGFX* gfx) { return gfx ? gfx : (Game ? Game->GetGfx() : nullptr); }

inline void SetAlpha(uint32_t& px, uint32_t a) { px = (px & 0x00FFFFFFu) | (a << 24); }

// Runs fn(i) once for every i in 0..count - 1, in any order and on up to
// three helper threads, as soon as the caller has declared items ready (in
// order, with Ready). Finish runs what is left on the calling thread too and
// returns when every call is done. The calls must not depend on each other;
// without helper threads everything runs in Finish.
template <class F>
class Pipeline {
public:
    Pipeline(size_t count, F fn) : count_(count), fn_(fn) {
        const unsigned hw = std::thread::hardware_concurrency();
        const size_t helpers = count < 2 || hw < 2 ? 0 : (hw - 1 < 3 ? hw - 1 : 3);
        for (size_t t = 0; t < helpers; ++t) {
            try {
                pool_.emplace_back([this] { Run(); });
            } catch (const std::system_error&) {
                break;  // no more threads: the rest runs in Finish
            }
        }
    }
    ~Pipeline() { Finish(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Items 0..n - 1 may run.
    void Ready(size_t n) { ready_.store(n, std::memory_order_release); }

    void Finish() {
        if (finished_) return;
        finished_ = true;
        Ready(count_);
        Run();
        for (std::thread& t : pool_) t.join();
    }

private:
    void Run() {
        for (size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
            for (int spins = 0; ready_.load(std::memory_order_acquire) <= i; ++spins) {
                if (spins < 64) {
                    std::this_thread::yield();
                } else {
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                }
            }
            fn_(i);
        }
    }

    const size_t count_;
    F fn_;
    std::atomic<size_t> next_{0};
    std::atomic<size_t> ready_{0};
    std::vector<std::thread> pool_;
    bool finished_ = false;
};

using Box = GAMETOOLS::PixelBox;

// The smallest rectangle holding every pixel that passes the test; empty
// (x0 > x1) when none does.
template <class Test>
Box BoundingBox(const PixelBuffer& buf, Test test) {
    Box b{buf.width, buf.height, -1, -1};
    for (int y = 0; y < buf.height; ++y) {
        const uint32_t* row = &buf.At(0, y);
        int first = 0;
        while (first < buf.width && !test(row[first])) ++first;
        if (first == buf.width) continue;
        int last = buf.width - 1;
        while (!test(row[last])) --last;
        if (first < b.x0) b.x0 = first;
        if (last > b.x1) b.x1 = last;
        if (y < b.y0) b.y0 = y;
        b.y1 = y;
    }
    return b;
}

}  // namespace

int CutLongerCount(int m, float sideRatio) {
    float ratio = sideRatio;
    if (!(ratio > 0.0f) || !std::isfinite(ratio)) ratio = 1.0f;
    const double v = static_cast<float>(m) / ratio + 0.5;
    if (!(v < 1.0e6)) return 1000000;
    return static_cast<int>(v);
}

GAMETOOLS::PixelBuffer LockPixels(VUZ::JINGFX* gfx, unsigned long texture) {
    if (!gfx || texture == 0) return PixelBuffer();
    int pitch = 0;
    uint32_t* p = gfx->TextureLock(texture, &pitch);
    if (!p) return PixelBuffer();
    const int w = gfx->GetTextureW(texture), h = gfx->GetTextureH(texture);
    const int words = pitch >= 4 ? pitch / 4 : w;
    return PixelBuffer(p, w < 0 ? 0 : w, h < 0 ? 0 : h, words);
}

// ---------------------------------------------------------------------------
// Grid values

void PUZZLE_CUT::ComputeGrid(int W, int H) {
    if (W < 1) W = 1;
    if (H < 1) H = 1;
    pictureSize = JST::iPOINT(W, H);
    // At least 2 x 2 pieces, and no more pieces along a side than its pixels.
    int m = Min < 2 ? 2 : Min;
    const int shorter = W > H ? H : W, longer = W > H ? W : H;
    if (m > shorter) m = shorter < 2 ? 2 : shorter;
    int other = CutLongerCount(m, sideRatio);
    if (other < 2) other = 2;
    if (other > longer) other = longer < 2 ? 2 : longer;
    if (W > H) {
        rows = m;
        cols = other;
    } else {
        cols = m;
        rows = other;
    }
    cellSize.x = static_cast<int>(static_cast<double>(W) / cols + 0.5);
    cellSize.y = static_cast<int>(static_cast<double>(H) / rows + 0.5);

    float dist = distort;
    if (!(dist > 0.0f)) dist = 0.0f;  // negative or not a number: no distortion
    d = (dist < 1.0f ? dist : 1.0f) / 5.0f;

    const int margin = 2 * static_cast<int>(static_cast<float>(cellSize.x) * d) +
                       2 * static_cast<int>(cellSize.y * 0.3);
    texSize = JST::iPOINT(cellSize.x + margin, cellSize.y + margin);

    nodes.assign(static_cast<size_t>(cols + 1) * (rows + 1), JST::iPOINT(0, 0));
    outline.assign(static_cast<size_t>(cols) * rows * kOutlinePoints, JST::iPOINT(0, 0));
}

JST::iPOINT PUZZLE_CUT::CellCentre(int col, int row) const {
    return JST::iPOINT(col * cellSize.x + cellSize.x / 2, row * cellSize.y + cellSize.y / 2);
}

const JST::iPOINT* PUZZLE_CUT::PieceOutline(int col, int row) const {
    return outline.data() + (static_cast<size_t>(row) * cols + col) * kOutlinePoints;
}

JST::iPOINT PUZZLE_CUT::Seed(int col, int row) const {
    const JST::iPOINT* p = PieceOutline(col, row);
    const JST::iPOINT c = CellCentre(col, row);
    return JST::iPOINT((p[23].x + p[7].x) / 2 + c.x, (p[1].y + p[13].y) / 2 + c.y);
}

// ---------------------------------------------------------------------------
// Tabs and lines

void PUZZLE_CUT::InitPuzzleEar(JST::iPOINT* p) {
    static const int ear[kEarPoints][2] = {{25, -3}, {48, 0}, {35, 16}, {50, 25}, {65, 16}, {52, 0}, {75, -3}};
    for (int i = 0; i < kEarPoints; ++i) p[i] = JST::iPOINT(ear[i][0], ear[i][1]);
}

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
            if (c == 0) p[0].x = p[18].x = -hw;
            if (c == cols - 1) p[6].x = p[12].x = hw;
        }
    }
}

void PUZZLE_CUT::DrawGrid(unsigned long colour, int thick, const PixelBuffer& buf) {
    ComputeGrid(buf.width, buf.height);
    const int W = pictureSize.x, H = pictureSize.y;
    const int cw = cellSize.x, ch = cellSize.y;

    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cols; ++c) {
            const int k = r * (cols + 1) + c;
            float j = 0.0f;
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
            if (c == cols) x = W;
            if (r == rows) y = H;
            if (c == 0) x = 0;
            if (r == 0) y = 0;
            Node(c, r) = JST::iPOINT(x, y);
        }
    }

    const int density = Min < 2 ? 2 : Min;
    int e = 0;
    JST::iPOINT ear[kEarPoints];
    auto edge = [&](bool vertical, int c, int r, JST::iPOINT s, JST::iPOINT t) {
        InitPuzzleEar(ear);
        ChangeCoordFromVector(s.x, s.y, t.x, t.y, ear, !VUZ::ST_RANDOM::RandB(e));
        if (buf.pixels) GAMETOOLS::DrawBezier7(s, t, ear, buf, colour, density);
        WriteOutlines(e, vertical, c, r, s, t, ear);
        ++e;
    };
    for (int c = 1; c <= cols - 1; ++c)
        for (int r = 1; r <= rows; ++r) edge(true, c, r, Node(c, r - 1), Node(c, r));
    for (int r = 1; r <= rows - 1; ++r)
        for (int c = 1; c <= cols; ++c) edge(false, c, r, Node(c - 1, r), Node(c, r));
    WriteBorderSides();

    if (thick == 1 && buf.pixels) DrawGrid3px(colour, buf);
}

void PUZZLE_CUT::DrawGrid(unsigned long colour, int thick, unsigned long texture, VUZ::JINGFX* gfx) {
    gfx = OrGameGfx(gfx);
    PixelBuffer buf = LockPixels(gfx, texture);
    if (!buf.pixels) return;
    DrawGrid(colour, thick, buf);
    gfx->TextureUnlock(texture);
}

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

// ---------------------------------------------------------------------------
// Emboss and feathering

void PUZZLE_CUT::DrawBeauty(const PixelBuffer& buf) {
    DrawBeauty(buf, BoundingBox(buf, [](uint32_t p) { return p != 0; }));
}

void PUZZLE_CUT::DrawBeauty(const PixelBuffer& bufIn, Box box) {
    const PixelBuffer buf = bufIn;  // a local copy: pixel stores cannot alias its sizes
    const int w = buf.width, h = buf.height;
    int n = static_cast<int>(w * 0.02);
    int s = 6 * n;
    if (n < 2) {
        n = 2;
        s = 20;
    }
    if (n > 5) {
        n = 5;
        s = 30;
    }
    auto isPiece = [](uint32_t p) { return (p & 0x00FFFFFFu) != 0 || AlphaOf(p) != 0; };

    // Only pixels that are not 0 take part, and the steps below make no
    // pixel outside them non-zero: the passes can skip the empty border of the
    // texture. A run ends on the first empty pixel after it, so each pass goes
    // one pixel past the box in its own direction.
    box.x0 = box.x0 < 0 ? 0 : box.x0;
    box.y0 = box.y0 < 0 ? 0 : box.y0;
    box.x1 = box.x1 > w - 1 ? w - 1 : box.x1;
    box.y1 = box.y1 > h - 1 ? h - 1 : box.y1;
    if (box.Empty()) return;

    // Columns, top to bottom. Each column only touches its own pixels, so the
    // columns are walked side by side, row by row (same result, cache friendly).
    if (w >= 2) {
        const int xEnd = MinInt(box.x1, w - 2), yEnd = MinInt(box.y1 + 1, h - 2);
        std::vector<uint8_t> in(static_cast<size_t>(w - 1), 0);
        for (int y = box.y0; y <= yEnd; ++y) {
            for (int x = box.x0; x <= xEnd; ++x) {
                uint32_t& p = buf.At(x, y);
                if (isPiece(p)) {
                    if (AlphaOf(p) == 0) SetAlpha(p, 255);
                    if (!in[static_cast<size_t>(x)]) {
                        in[static_cast<size_t>(x)] = 1;
                        for (int i = 0; i < n; ++i) GAMETOOLS::DrawPointInTex(x, y + i, buf, std::abs(s - i * n));
                    }
                } else if (in[static_cast<size_t>(x)]) {
                    in[static_cast<size_t>(x)] = 0;
                    for (int i = 1; i <= n; ++i)
                        GAMETOOLS::DrawPointInTex(x, y - i, buf, -std::abs(s - (n - 1) * i));
                }
            }
        }
    }
    // Rows, left to right.
    const int xEnd = MinInt(box.x1 + 1, w - 2);
    for (int y = box.y0; y <= box.y1; ++y) {
        bool in = false;
        for (int x = box.x0; x <= xEnd; ++x) {
            uint32_t& p = buf.At(x, y);
            if (isPiece(p)) {
                if (!in) {
                    in = true;
                    for (int i = 0; i < n; ++i) GAMETOOLS::DrawPointInTex(x + i, y, buf, std::abs(s - i * n));
                }
                if (AlphaOf(p) == 0) SetAlpha(p, 254);
            } else if (in) {
                in = false;
                for (int i = 1; i <= n; ++i) GAMETOOLS::DrawPointInTex(x - i, y, buf, -std::abs(s - (n - 1) * i));
            }
        }
    }
}

void PUZZLE_CUT::DrawBeauty(unsigned long texture, JST::iPOINT size, VUZ::JINGFX* gfx) {
    gfx = OrGameGfx(gfx);
    PixelBuffer buf = LockPixels(gfx, texture);
    if (!buf.pixels) return;
    // Never beyond the texture itself.
    if (size.x < buf.width) buf.width = size.x < 0 ? 0 : size.x;
    if (size.y < buf.height) buf.height = size.y < 0 ? 0 : size.y;
    DrawBeauty(buf);
    gfx->TextureUnlock(texture);
}

int PUZZLE_CUT::GetPowerPixel(const PixelBuffer& buf, int x, int y, unsigned char alpha) {
    if (x > 0 && y > 0 && x < buf.width - 1 && y < buf.height - 1) {
        const uint32_t* p = &buf.At(x, y);
        return (AlphaOf(p[-1]) == alpha) + (AlphaOf(p[1]) == alpha) + (AlphaOf(p[-buf.pitch]) == alpha) +
               (AlphaOf(p[buf.pitch]) == alpha);
    }
    int n = 0;
    const int q[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& p : q)
        if (buf.Inside(p[0], p[1]) && AlphaOf(buf.At(p[0], p[1])) == alpha) ++n;
    return n;
}

uint32_t PUZZLE_CUT::GetAnyPix(const PixelBuffer& buf, int x, int y) {
    uint32_t c = 0;
    const int q[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& p : q)
        if (buf.Inside(p[0], p[1]) && AlphaOf(buf.At(p[0], p[1])) == 255) c = buf.At(p[0], p[1]);
    return c;
}

void PUZZLE_CUT::SmoothAlpha(const PixelBuffer& buf) {
    SmoothAlpha(buf, BoundingBox(buf, [](uint32_t p) { return AlphaOf(p) == 255; }));
}

void PUZZLE_CUT::SmoothAlpha(const PixelBuffer& bufIn, Box box) {
    const PixelBuffer buf = bufIn;  // a local copy: pixel stores cannot alias its sizes
    std::vector<JST::iPOINT> lonely;
    lonely.reserve(512);
    const int w = buf.width, h = buf.height;
    // Only pixels next to an opaque one change. Those on the ring around the
    // opaque pixels' box never become opaque themselves (each has at most one
    // opaque neighbour inside the box, and its ring neighbours are only set
    // later in the scan or set to less), so nothing beyond the ring changes.
    box.x0 = box.x0 < 0 ? 0 : box.x0;
    box.y0 = box.y0 < 0 ? 0 : box.y0;
    box.x1 = box.x1 > w - 1 ? w - 1 : box.x1;
    box.y1 = box.y1 > h - 1 ? h - 1 : box.y1;
    if (box.Empty()) return;
    const int xBegin = box.x0 > 0 ? box.x0 - 1 : 0, xEnd = box.x1 < w - 1 ? box.x1 + 1 : w - 1;
    const int yBegin = box.y0 > 0 ? box.y0 - 1 : 0, yEnd = box.y1 < h - 1 ? box.y1 + 1 : h - 1;
    for (int y = yBegin; y <= yEnd; ++y) {
        const bool innerRow = y > 0 && y < h - 1;
        for (int x = xBegin; x <= xEnd; ++x) {
            uint32_t& p = buf.At(x, y);
            if (AlphaOf(p) != 0) continue;
            int n;
            if (innerRow && x > 0 && x < w - 1) {
                const uint32_t* q = &p;
                n = (AlphaOf(q[-1]) == 255) + (AlphaOf(q[1]) == 255) + (AlphaOf(q[-buf.pitch]) == 255) +
                    (AlphaOf(q[buf.pitch]) == 255);
            } else {
                n = GetPowerPixel(buf, x, y, 255);
            }
            if (n == 0) continue;
            if (n == 1) {
                lonely.push_back(JST::iPOINT(x, y));
            } else if (n == 2) {
                p = (GetAnyPix(buf, x, y) & 0x00FFFFFFu) | (230u << 24);
            } else {
                p = GetAnyPix(buf, x, y) | 0xFF000000u;
            }
        }
    }
    for (int level = 210; level >= 30; level -= 20) {
        const uint32_t want = static_cast<uint32_t>(level + 20);
        for (const JST::iPOINT& q : lonely) {
            uint32_t& p = buf.At(q.x, q.y);
            if (AlphaOf(p) != 0) continue;
            bool found;
            if (q.x > 0 && q.y > 0 && q.x < w - 1 && q.y < h - 1) {
                const uint32_t* c = &p;
                found = AlphaOf(c[-1]) == want || AlphaOf(c[1]) == want || AlphaOf(c[-buf.pitch]) == want ||
                        AlphaOf(c[buf.pitch]) == want;
            } else {
                found = GetPowerPixel(buf, q.x, q.y, static_cast<unsigned char>(want)) != 0;
            }
            if (!found) continue;
            p = (GetAnyPix(buf, q.x, q.y) & 0x00FFFFFFu) | (static_cast<uint32_t>(level) << 24);
        }
    }
}

void PUZZLE_CUT::SmoothAlpha(unsigned long texture, VUZ::JINGFX* gfx) {
    gfx = OrGameGfx(gfx);
    PixelBuffer buf = LockPixels(gfx, texture);
    if (!buf.pixels) return;
    SmoothAlpha(buf);
    gfx->TextureUnlock(texture);
}

// ---------------------------------------------------------------------------
// Pieces

void PUZZLE_CUT::CutGridPixels(int seedX, int seedY, const PixelBuffer& pictureCopy, const PixelBuffer& grid,
                               int col, int row, const PixelBuffer& target) const {
    const JST::iPOINT c = CellCentre(col, row);
    GAMETOOLS::CopyPiece(seedX, seedY, pictureCopy, target, grid, JST::iPOINT(texSize.x + 1, texSize.y + 1), c.x,
                         c.y);
    DrawBeauty(target);
    SmoothAlpha(target);
}

unsigned long PUZZLE_CUT::CutGrid(int seedX, int seedY, unsigned long pictureCopy, unsigned long gridTexture,
                                  JST::iPOINT ts, JST::iPOINT cell, int col, int row, VUZ::JINGFX* gfx) {
    gfx = OrGameGfx(gfx);
    if (!gfx) return 0;
    const unsigned long tex = gfx->TextureCreate(ts.x + 1, ts.y + 1);
    PixelBuffer target = LockPixels(gfx, tex);
    PixelBuffer source = LockPixels(gfx, pictureCopy);
    PixelBuffer grid = LockPixels(gfx, gridTexture);
    if (target.pixels && source.pixels && grid.pixels) {
        const JST::iPOINT c(cell.x * col + cell.x / 2, cell.y * row + cell.y / 2);
        GAMETOOLS::CopyPiece(seedX, seedY, source, target, grid, JST::iPOINT(ts.x + 1, ts.y + 1), c.x, c.y);
    }
    if (grid.pixels) gfx->TextureUnlock(gridTexture);
    if (source.pixels) gfx->TextureUnlock(pictureCopy);
    if (target.pixels) {
        DrawBeauty(target);
        SmoothAlpha(target);
        gfx->TextureUnlock(tex);
    }
    return tex;
}

void PUZZLE_CUT::CompleteVectorBorder(const std::vector<PUZZLE_PIECES*>& grid, int cols, int rows,
                                      std::vector<PUZZLE_PIECES*>& out) {
    if (cols < 1 || rows < 1 || grid.size() < static_cast<size_t>(cols) * rows) return;
    auto at = [&](int c, int r) { return grid[static_cast<size_t>(r) * cols + c]; };
    for (int c = 0; c < cols - 1; ++c) out.push_back(at(c, 0));
    for (int r = 0; r < rows - 1; ++r) out.push_back(at(cols - 1, r));
    for (int c = cols - 1; c >= 1; --c) out.push_back(at(c, rows - 1));
    for (int r = rows - 1; r >= 1; --r) out.push_back(at(0, r));
}

void PUZZLE_CUT::DrawBorder(const PixelBuffer& buf, const PixelBuffer& mask) const {
    for (int y = 0; y < buf.height; ++y) {
        for (int x = 0; x < buf.width; ++x) {
            const bool edge = x == 0 || y == 0 || x == buf.width - 1 || y == buf.height - 1;
            const bool line = mask.pixels && mask.Inside(x, y) && AlphaOf(mask.At(x, y)) == 0;
            if (!edge && !line) continue;
            uint32_t& p = buf.At(x, y);
            if (typeborder != 0) {
                SetAlpha(p, 153);
            } else {
                p = 0xFF000000u;
            }
        }
    }
}

void PUZZLE_CUT::DrawBorder(unsigned long texture, unsigned long mask, VUZ::JINGFX* gfx) const {
    gfx = OrGameGfx(gfx);
    PixelBuffer buf = LockPixels(gfx, texture);
    if (!buf.pixels) return;
    PixelBuffer m = mask != texture ? LockPixels(gfx, mask) : buf;
    DrawBorder(buf, m);
    if (m.pixels && mask != texture) gfx->TextureUnlock(mask);
    gfx->TextureUnlock(texture);
}

void PUZZLE_CUT::Narezator(const SCENE& scene) {
    VUZ::JINGFX* gfx = OrGameGfx(scene.gfx);
    VUZ::ST_RANDOM* random = scene.random ? scene.random : (Game ? Game->GetRandom() : nullptr);
    std::printf("narezator \n");
    if (!gfx || !random) return;
    random->Seed(0.0f);

    // A copy of the picture that the fills consume.
    const JST::iPOINT ps = gfx->GetTextureWH(scene.picture);
    const unsigned long copy = ps.x > 0 && ps.y > 0 ? gfx->TextureCreate(ps.x, ps.y) : 0;
    {
        PixelBuffer dst = LockPixels(gfx, copy);
        PixelBuffer src = LockPixels(gfx, scene.picture);
        if (dst.pixels && src.pixels)
            for (int y = 0; y < ps.y; ++y)
                std::memcpy(&dst.At(0, y), &src.At(0, y), static_cast<size_t>(ps.x) * 4);
        if (src.pixels) gfx->TextureUnlock(scene.picture);
        if (dst.pixels) gfx->TextureUnlock(copy);
    }

    // Cut lines: alpha 0 on opaque white.
    PixelBuffer grid = LockPixels(gfx, scene.gridTexture);
    std::vector<uint32_t> frame;  // the outermost rows and columns, before the fills clear them
    if (grid.pixels) {
        GAMETOOLS::PillAll(0xFFFFFFFFul, grid);
        DrawGrid(0x00FFFFFFul, 0, grid);
        frame.reserve(static_cast<size_t>(2 * (grid.width + grid.height)));
        for (int x = 0; x < grid.width; ++x) {
            frame.push_back(grid.At(x, 0));
            frame.push_back(grid.At(x, grid.height - 1));
        }
        for (int y = 0; y < grid.height; ++y) {
            frame.push_back(grid.At(0, y));
            frame.push_back(grid.At(grid.width - 1, y));
        }
        gfx->TextureUnlock(scene.gridTexture);
    } else {
        DrawGrid(0x00FFFFFFul, 0, PixelBuffer(nullptr, ps.x, ps.y));
    }
    typeborder = 0;

    pieces.clear();
    borderPieces.clear();
    pieces.reserve(static_cast<size_t>(cols) * rows);
    // The copy and the grid stay locked for all pieces; the grid's frame is
    // made transparent once (every fill would do the same again).
    PixelBuffer source = LockPixels(gfx, copy);
    grid = LockPixels(gfx, scene.gridTexture);
    if (grid.pixels) GAMETOOLS::ClearFrameAlpha(grid);
    // 1. Every piece's fill, in grid order: the pieces share the copy they
    //    consume, so this order decides who takes a contested pixel.
    // 2. Emboss and feathering: each piece's texture on its own, so they run
    //    beside the fills of the pieces after it; the result does not depend
    //    on it.
    struct Work {
        unsigned long texture = 0;
        PixelBuffer target;
        GAMETOOLS::PixelBox box;  // holds every pixel the fill wrote, so every non-zero one
    };
    std::vector<Work> work(static_cast<size_t>(cols) * rows);
    {
        auto finish = [&work](size_t i) {
            if (!work[i].target.pixels) return;
            DrawBeauty(work[i].target, work[i].box);
            SmoothAlpha(work[i].target, work[i].box);
        };
        Pipeline<decltype(finish)> finisher(work.size(), finish);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const size_t i = static_cast<size_t>(r) * cols + c;
                Work& w = work[i];
                w.texture = gfx->TextureCreate(texSize.x + 1, texSize.y + 1);
                w.target = LockPixels(gfx, w.texture);
                if (w.target.pixels && source.pixels && grid.pixels) {
                    const JST::iPOINT seed = Seed(c, r), cc = CellCentre(c, r);
                    w.box = GAMETOOLS::CopyPieceFramed(seed.x, seed.y, source, w.target, grid,
                                                       JST::iPOINT(texSize.x + 1, texSize.y + 1), cc.x, cc.y);
                }
                finisher.Ready(i + 1);
            }
        }
        if (grid.pixels) gfx->TextureUnlock(scene.gridTexture);
        if (source.pixels) gfx->TextureUnlock(copy);
        finisher.Finish();
    }

    // 3. The pieces, in grid order, with the generator's draws in their order.
    const int radius = (scene.centre.x > scene.centre.y ? scene.centre.x : scene.centre.y) + 200;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const Work& w = work[static_cast<size_t>(r) * cols + c];
            if (w.target.pixels) gfx->TextureUnlock(w.texture);
            PIECE_OPT opt;
            opt.texture = w.texture;
            opt.gridPos = JST::iPOINT(c, r);
            opt.cellSize = cellSize;
            opt.border = r == 0 || c == 0 || c == cols - 1 || r == rows - 1;
            opt.trt = rt ? random->GetRandomI(0, 3) : 0;
            const int sx = random->GetRandomI(scene.playLeft + cellSize.x / 2, scene.playRight - cellSize.x / 2);
            const int sy = random->GetRandomI(scene.playTop + cellSize.y / 2, scene.playBottom - cellSize.y / 2);
            opt.dest = JST::iPOINT(sx, sy);
            const float angle = random->GetRandomF(0.0f, 6.2831855f);
            opt.flyFrom = JST::iPOINT(scene.centre.x + static_cast<int>(std::cos(angle) * static_cast<float>(radius)),
                                      scene.centre.y + static_cast<int>(std::sin(angle) * static_cast<float>(radius)));

            auto* anchor = new VUZ::JINCUTVECTOR;
            GAMETOOLS::IpointToCutVector(PieceOutline(c, r), anchor, kOutlinePoints);
            auto* piece = new PUZZLE_PIECES;
            piece->SetPoints(anchor);
            piece->InitPiece(opt, random);
            pieces.push_back(piece);
        }
    }

    // Leave the grid texture showing the cut lines as transparent black on
    // white. The lines are the same pixels as before (the grid is the same),
    // so the texture is recoloured rather than drawn again; only its frame was
    // changed by the fills, and is restored first.
    grid = LockPixels(gfx, scene.gridTexture);
    if (grid.pixels && frame.size() != static_cast<size_t>(2 * (grid.width + grid.height))) {
        gfx->TextureUnlock(scene.gridTexture);
        grid = PixelBuffer();
    }
    if (grid.pixels) {
        size_t i = 0;
        for (int x = 0; x < grid.width; ++x) {
            grid.At(x, 0) = frame[i++];
            grid.At(x, grid.height - 1) = frame[i++];
        }
        for (int y = 0; y < grid.height; ++y) {
            grid.At(0, y) = frame[i++];
            grid.At(grid.width - 1, y) = frame[i++];
        }
        for (int y = 0; y < grid.height; ++y)
            for (int x = 0; x < grid.width; ++x) {
                uint32_t& p = grid.At(x, y);
                p = AlphaOf(p) == 0 ? 0u : 0xFFFFFFFFu;
            }
        gfx->TextureUnlock(scene.gridTexture);
    }

    if (copy) gfx->TextureFree(copy);
    CompleteVectorBorder(pieces, cols, rows, borderPieces);
    borderStep = 2.0f * static_cast<float>(0.4 / (cols + rows - 2));
    winGlows = 12;
}

}  // namespace GAME
