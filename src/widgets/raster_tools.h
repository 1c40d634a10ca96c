#pragma once
// Stateless raster tools that draw into 32-bit pixel buffers (0xAARRGGBB words;
// the alpha byte is byte 3 in memory). Used to cut the puzzle picture into
// pieces: fills, cut lines with tabs, the flood-fill copy of one piece, the
// emboss step and the point-in-outline test.
//
// Every read and write is clipped to the buffer it touches: a point outside the
// buffer is skipped, never written outside it.
#include <cstdint>
#include <vector>

#include "engine/points.h"
#include "widgets/raster_cut_vector.h"

namespace GAMETOOLS {

// A locked pixel buffer: width x height pixels, `pitch` words from one row to
// the next (width for the renderer's textures).
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;

    PixelBuffer() = default;
    PixelBuffer(uint32_t* p, int w, int h) : pixels(p), width(w), height(h), pitch(w) {}
    PixelBuffer(uint32_t* p, int w, int h, int rowPitch) : pixels(p), width(w), height(h), pitch(rowPitch) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t& At(int x, int y) const { return pixels[static_cast<std::ptrdiff_t>(y) * pitch + x]; }
    // Size as a point (width, height).
    JST::iPOINT Size() const { return JST::iPOINT(width, height); }
};

inline uint32_t AlphaOf(uint32_t argb) { return argb >> 24; }

int MaxInt(int a, int b);
int MinInt(int a, int b);

// Sets every pixel of the buffer to the colour.
void PillAll(unsigned long colour, const PixelBuffer& buf);

// --- Texture forms: lock the renderer's texture, work, unlock ---------------
// They use the game object's renderer; nothing happens without one or when
// the texture cannot be locked.

// Sets every pixel of the texture to the colour.
void PillAll(unsigned long colour, unsigned long texture);
// The same line as DrawLineInTex (clipped to the texture).
void DrawLineInTexLU(int x0, int y0, int x1, int y1, unsigned long texture, unsigned long colour);
// Wu's anti-aliased line into the texture.
void DrawLineInTexWuLU(int x0, int y0, int x1, int y1, unsigned long texture, unsigned long colour);
// CopyPiece on three textures: source (consumed), target, boundary.
void CopyPiece(int seedX, int seedY, unsigned long source, unsigned long target, unsigned long boundary,
               JST::iPOINT targetSize, int cx, int cy);

// One-pixel line; ends one pixel short of (x1, y1) on the major axis.
void DrawLineInTex(int x0, int y0, int x1, int y1, const PixelBuffer& buf, unsigned long colour);

// Bezier points, each coordinate truncated towards zero.
JST::iPOINT Bezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t);
JST::iPOINT Bezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t);
JST::iPOINT Bezier4(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, JST::iPOINT p3, double t);

// Curves drawn as 100 connected line segments.
void DrawBezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, const PixelBuffer& buf, unsigned long colour);
void DrawBezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, const PixelBuffer& buf, unsigned long colour);

// One cut edge from start to end through the seven tab points. The middle arcs
// are sampled with a step of density x 0.002 and never overwrite a pixel that
// is already 0. A density below 1 samples as 1.
void DrawBezier7(JST::iPOINT start, JST::iPOINT end, const JST::iPOINT* points, const PixelBuffer& buf,
                 unsigned long colour, int density);

// Flood-fill copy of one piece. From the seed's four neighbours on, every
// free pixel (boundary alpha not 0, source alpha not 0, left of and above the
// origin (cx + pw / 2, cy + ph / 2)) that can be reached through free pixels
// is copied opaque to target pixel (pw - origin.x + x, ph - origin.y + y) and
// taken: its source alpha becomes 0, so the source is consumed. Every line
// pixel (boundary alpha 0) next to the seed or a taken pixel leaves its
// colour there with alpha 0. The result is that of expanding frontiers step
// by step (CopyPieceOneStep); it is reached here by spans, row by row.
// `boundary` must be the source's size; its outermost rows and columns are
// set to alpha 0 first. `targetSize` (pw, ph) is the size the target is laid
// out for (normally the target buffer's own size); writes are clipped to the
// target buffer.
void CopyPiece(int seedX, int seedY, const PixelBuffer& source, const PixelBuffer& target,
               const PixelBuffer& boundary, JST::iPOINT targetSize, int cx, int cy);
// A rectangle of pixels, corners included; empty when x0 > x1.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool Empty() const { return x0 > x1 || y0 > y1; }
};

// The same when the caller has already made the boundary's outermost rows and
// columns transparent (a cut of many pieces does it once). Returns the box of
// the target pixels it wrote.
PixelBox CopyPieceFramed(int seedX, int seedY, const PixelBuffer& source, const PixelBuffer& target,
                         const PixelBuffer& boundary, JST::iPOINT targetSize, int cx, int cy);
// Makes the outermost rows and columns of a boundary transparent (alpha 0).
void ClearFrameAlpha(const PixelBuffer& boundary);

// The state one flood fill shares between its steps.
struct CopyPieceState {
    PixelBuffer source;
    PixelBuffer target;
    PixelBuffer boundary;
    JST::iPOINT targetSize;
    JST::iPOINT origin;  // (cx + pw / 2, cy + ph / 2)
};

// Expands `from` by one step into `to` (cleared first).
void CopyPieceOneStep(const std::vector<JST::iPOINT>& from, std::vector<JST::iPOINT>& to,
                      const CopyPieceState& s);
// Visits one pixel of the fill, appending it to `frontier` when it is taken.
void CopyPieceNearPix(int x, int y, std::vector<JST::iPOINT>& frontier, const CopyPieceState& s);

// Emboss step: adds delta to red, green and blue (clamped to 0..255) of a pixel
// whose alpha is not 0.
inline void DrawPointInTex(int x, int y, const PixelBuffer& buf, int delta) {
    if (!buf.Inside(x, y)) return;
    uint32_t& px = buf.At(x, y);
    if ((px >> 24) == 0) return;
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    const uint32_t r = clamp(static_cast<int>((px >> 16) & 0xFF) + delta);
    const uint32_t g = clamp(static_cast<int>((px >> 8) & 0xFF) + delta);
    const uint32_t b = clamp(static_cast<int>(px & 0xFF) + delta);
    px = (px & 0xFF000000u) | (r << 16) | (g << 8) | b;
}
// Sets only the alpha byte to trunc(255 * sqrt(1 - 2 * coverage / 3)).
void DrawPointInTex(int x, int y, const PixelBuffer& buf, unsigned long colour, double coverage);

// Links a node {i, points[i]} directly behind the anchor for i = 0..n-1, so the
// list holds the points in reverse order.
void IpointToCutVector(const JST::iPOINT* points, VUZ::JINCUTVECTOR* anchor, int n);

// Even-odd test of (px, py) against the outline behind the anchor, the
// outline's points taken relative to (ox, oy). 1 inside, 0 outside.
int InsideObj(const VUZ::JINCUTVECTOR* anchor, int ox, int oy, int px, int py);

// Anti-aliased line by Wu's method, written through the coverage form of
// DrawPointInTex.
void DrawLineInTexWu(int x0, int y0, int x1, int y1, const PixelBuffer& buf, unsigned long colour);

// Emboss a circle or a star of rays: kind 0 lightens, any other kind darkens.
void DrawCircle(int cx, int cy, int radius, const PixelBuffer& buf, int kind);
void DrawKub(int cx, int cy, int length, const PixelBuffer& buf, int kind);

// Does nothing.
void BlackAndWhite(unsigned long colour);

}  // namespace GAMETOOLS
