// The emboss and the feathered edge of a piece's texture.
#include "board/puzzle_cut.h"

#include <cstdlib>

#include "board/puzzle_cut_internal.h"
#include "engine/renderer.h"

namespace GAME {

namespace {

using cut::OrGameGfx;
using cut::SetAlpha;
using GAMETOOLS::AlphaOf;
using GAMETOOLS::MinInt;
using GAMETOOLS::PixelBuffer;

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

}  // namespace GAME
