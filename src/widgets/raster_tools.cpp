#include "widgets/raster_tools.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace GAMETOOLS {

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// A buffer's fields as plain locals, so that pixel stores do not make the
// compiler read the sizes again.
struct Raster {
    uint32_t* p;
    int w, h;
    std::ptrdiff_t pitch;
    explicit Raster(const PixelBuffer& b) : p(b.pixels), w(b.width), h(b.height), pitch(b.pitch) {}
    void Plot(int x, int y, uint32_t c) const {
        if (x >= 0 && y >= 0 && x < w && y < h) p[y * pitch + x] = c;
    }
};

inline void Line(const Raster& r, int x0, int y0, int x1, int y1, uint32_t c) {
    const int sx = Sign(x1 - x0), sy = Sign(y1 - y0);
    const int ax = std::abs(x1 - x0), ay = std::abs(y1 - y0);
    const int n = ax > ay ? ax : ay;
    int x = x0, y = y0;
    r.Plot(x, y, c);
    int ex = 0, ey = 0;
    for (int i = 0; i < n; ++i) {
        ex += ax;
        if (ex > n) {
            ex -= n;
            x += sx;
        }
        ey += ay;
        if (ey > n) {
            ey -= n;
            y += sy;
        }
        r.Plot(x, y, c);
    }
}

inline JST::iPOINT Bez3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) {
    const double u = 1.0 - t;
    const double a = u * u, b = 2.0 * t * u, c = t * t;
    return JST::iPOINT(static_cast<int>(a * p0.x + b * p1.x + c * p2.x),
                       static_cast<int>(a * p0.y + b * p1.y + c * p2.y));
}

// The three weights (1-t)^2, 2t(1-t), t^2 of the samples t of one curve,
// computed exactly as Bez3 does, so a point from them is the same point.
struct Weights {
    std::vector<double> a, b, c;
    void Add(double t) {
        const double u = 1.0 - t;
        a.push_back(u * u);
        b.push_back(2.0 * t * u);
        c.push_back(t * t);
    }
    size_t Size() const { return a.size(); }
    JST::iPOINT Point(size_t k, JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2) const {
        return JST::iPOINT(static_cast<int>(a[k] * p0.x + b[k] * p1.x + c[k] * p2.x),
                           static_cast<int>(a[k] * p0.y + b[k] * p1.y + c[k] * p2.y));
    }
};

// The samples of a line-drawn curve: t runs from 0 in steps of 0.01 while
// t < 1, which gives exactly 101 points (100 segments), the last at
// t = 1.0000000000000007. The same for every curve: made once.
const Weights& SegmentWeights() {
    static const Weights w = [] {
        Weights v;
        double t = 0.0;
        v.Add(t);
        while (t < 1.0) {
            t += 0.01;
            v.Add(t);
        }
        return v;
    }();
    return w;
}

// The samples of a point-drawn arc: t from 0 while t <= 1 in steps of
// density x 0.002. Kept for the last density asked for (a cut uses one).
const Weights& ArcWeights(int density) {
    thread_local int cached = 0;
    thread_local Weights w;
    if (cached != density) {
        w = Weights();
        const double step = density * 0.001 * 2;
        for (double t = 0.0; t <= 1.0; t += step) w.Add(t);
        cached = density;
    }
    return w;
}

// Draws a sampled quadratic curve as its 100 connected line segments.
void DrawSampled(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, const PixelBuffer& buf, unsigned long colour) {
    const Raster r(buf);
    const uint32_t c = static_cast<uint32_t>(colour);
    const Weights& w = SegmentWeights();
    JST::iPOINT prev = w.Point(0, p0, p1, p2);
    for (size_t k = 1; k < w.Size(); ++k) {
        const JST::iPOINT cur = w.Point(k, p0, p1, p2);
        Line(r, prev.x, prev.y, cur.x, cur.y, c);
        prev = cur;
    }
}

JST::iPOINT Mid(JST::iPOINT a, JST::iPOINT b) { return JST::iPOINT((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The control point of a straight lead-in or lead-out: ((a + b) / 2.0), truncated.
JST::iPOINT MidTrunc(JST::iPOINT a, JST::iPOINT b) {
    return JST::iPOINT(static_cast<int>((a.x + b.x) / 2.0), static_cast<int>((a.y + b.y) / 2.0));
}

}  // namespace

int MaxInt(int a, int b) { return a > b ? a : b; }
int MinInt(int a, int b) { return a < b ? a : b; }

void PillAll(unsigned long colour, const PixelBuffer& buf) {
    const uint32_t c = static_cast<uint32_t>(colour);
    for (int y = 0; y < buf.height; ++y)
        for (int x = 0; x < buf.width; ++x) buf.At(x, y) = c;
}

void DrawLineInTex(int x0, int y0, int x1, int y1, const PixelBuffer& buf, unsigned long colour) {
    Line(Raster(buf), x0, y0, x1, y1, static_cast<uint32_t>(colour));
}

JST::iPOINT Bezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) { return Bez3(p0, p1, p2, t); }

JST::iPOINT Bezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, double t) {
    return Bezier3(Mid(p0, p1), p1, Mid(p1, p2), t);
}

JST::iPOINT Bezier4(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, JST::iPOINT p3, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3.0 * t * u * u, c = 3.0 * t * t * u, d = t * t * t;
    return JST::iPOINT(static_cast<int>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                       static_cast<int>(a * p0.y + b * p1.y + c * p2.y + d * p3.y));
}

void DrawBezier3(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, const PixelBuffer& buf, unsigned long colour) {
    DrawSampled(p0, p1, p2, buf, colour);
}

void DrawBezier3ex(JST::iPOINT p0, JST::iPOINT p1, JST::iPOINT p2, const PixelBuffer& buf, unsigned long colour) {
    // The same curve as Bezier3ex: from the midpoint of p0, p1 to that of p1, p2.
    DrawSampled(Mid(p0, p1), p1, Mid(p1, p2), buf, colour);
}

void DrawBezier7(JST::iPOINT start, JST::iPOINT end, const JST::iPOINT* p, const PixelBuffer& buf,
                 unsigned long colour, int density) {
    const uint32_t c = static_cast<uint32_t>(colour);
    const JST::iPOINT m1 = Mid(start, p[0]);
    const JST::iPOINT m2 = Mid(end, p[6]);

    DrawBezier3(start, MidTrunc(start, m1), m1, buf, colour);
    DrawBezier3ex(start, p[0], p[1], buf, colour);

    // A step of 0 or less would never reach t = 1.
    const Weights& w = ArcWeights(MaxInt(density, 1));
    const Raster r(buf);
    for (int i = 0; i < 5; ++i) {
        const JST::iPOINT a = Mid(p[i], p[i + 1]), b = p[i + 1], e = Mid(p[i + 1], p[i + 2]);
        for (size_t k = 0; k < w.Size(); ++k) {
            const JST::iPOINT s = w.Point(k, a, b, e);
            if (s.x < 0 || s.y < 0 || s.x >= r.w || s.y >= r.h) continue;
            uint32_t& px = r.p[s.y * r.pitch + s.x];
            if (px != 0) px = c;
        }
    }

    DrawBezier3ex(p[5], p[6], end, buf, colour);
    DrawBezier3(m2, MidTrunc(end, m2), end, buf, colour);
}

namespace {

// One pixel of the fill; inlined into the step loop.
inline void VisitPixel(int x, int y, std::vector<JST::iPOINT>& frontier, const CopyPieceState& s) {
    if (!s.source.Inside(x, y) || !s.boundary.Inside(x, y)) return;
    uint32_t& src = s.source.At(x, y);
    const uint32_t bound = s.boundary.At(x, y) >> 24;
    const bool free = bound != 0 && x < s.origin.x && y < s.origin.y && (src >> 24) != 0;
    if (bound != 0 && !free) return;
    const int tx = s.targetSize.x - s.origin.x + x;
    const int ty = s.targetSize.y - s.origin.y + y;
    const bool targetInside = s.target.Inside(tx, ty);
    if (bound == 0) {
        // A line pixel carries the picture's colour into the piece, transparent.
        if (targetInside) s.target.At(tx, ty) = src & 0x00FFFFFFu;
        return;
    }
    if (targetInside) s.target.At(tx, ty) = src | 0xFF000000u;
    src &= 0x00FFFFFFu;  // taken: no later piece takes it again
    frontier.push_back(JST::iPOINT(x, y));
}

}  // namespace

void CopyPieceNearPix(int x, int y, std::vector<JST::iPOINT>& frontier, const CopyPieceState& s) {
    VisitPixel(x, y, frontier, s);
}

void CopyPieceOneStep(const std::vector<JST::iPOINT>& from, std::vector<JST::iPOINT>& to,
                      const CopyPieceState& s) {
    to.clear();
    for (const JST::iPOINT& p : from) {
        VisitPixel(p.x + 1, p.y, to, s);
        VisitPixel(p.x - 1, p.y, to, s);
        VisitPixel(p.x, p.y + 1, to, s);
        VisitPixel(p.x, p.y - 1, to, s);
    }
}

void ClearFrameAlpha(const PixelBuffer& boundary) {
    const int W = boundary.width, H = boundary.height;
    if (W <= 0 || H <= 0) return;
    for (int x = 0; x < W; ++x) {
        boundary.At(x, 0) &= 0x00FFFFFFu;
        boundary.At(x, H - 1) &= 0x00FFFFFFu;
    }
    for (int y = 0; y < H; ++y) {
        boundary.At(0, y) &= 0x00FFFFFFu;
        boundary.At(W - 1, y) &= 0x00FFFFFFu;
    }
}

void CopyPiece(int seedX, int seedY, const PixelBuffer& source, const PixelBuffer& target,
               const PixelBuffer& boundary, JST::iPOINT targetSize, int cx, int cy) {
    // The picture's frame bounds every fill.
    ClearFrameAlpha(boundary);
    CopyPieceFramed(seedX, seedY, source, target, boundary, targetSize, cx, cy);
}

PixelBox CopyPieceFramed(int seedX, int seedY, const PixelBuffer& source, const PixelBuffer& target,
                         const PixelBuffer& boundary, JST::iPOINT targetSize, int cx, int cy) {
    const JST::iPOINT origin(cx + targetSize.x / 2, cy + targetSize.y / 2);

    // What the fill takes does not depend on the order it visits pixels in:
    // every free pixel (not a line, left of and above the origin, alpha not 0
    // in the source) that is connected to a free neighbour of the seed is
    // taken, and every line pixel next to the seed or a taken pixel carries
    // its colour into the target, transparent. The frontier steps reach that
    // set ring by ring; a span fill reaches the same set row by row, which
    // is several times faster on large pieces.
    // Plain locals: stores to pixels cannot then force the buffers' sizes to
    // be read again.
    uint32_t* const src = source.pixels;
    uint32_t* const bnd = boundary.pixels;
    uint32_t* const tgt = target.pixels;
    const std::ptrdiff_t sp = source.pitch, bp = boundary.pitch, tp = target.pitch;
    const int inW = MinInt(source.width, boundary.width), inH = MinInt(source.height, boundary.height);
    const int maxX = MinInt(inW, origin.x), maxY = MinInt(inH, origin.y);
    const int tw = target.width, th = target.height;
    const int offX = targetSize.x - origin.x, offY = targetSize.y - origin.y;
    PixelBox box{tw, th, -1, -1};
    if (!src || !bnd) return box;
    auto mark = [&box](int tx, int ty) {
        if (tx < box.x0) box.x0 = tx;
        if (tx > box.x1) box.x1 = tx;
        if (ty < box.y0) box.y0 = ty;
        if (ty > box.y1) box.y1 = ty;
    };

    auto isFree = [=](int x, int y) {
        return x >= 0 && y >= 0 && x < maxX && y < maxY && (bnd[y * bp + x] >> 24) != 0 && (src[y * sp + x] >> 24) != 0;
    };
    // A neighbour that is not free: a line pixel leaves its colour, transparent.
    auto touch = [=, &mark](int x, int y) {
        if (x < 0 || y < 0 || x >= inW || y >= inH || (bnd[y * bp + x] >> 24) != 0) return;
        const int tx = offX + x, ty = offY + y;
        if (tgt && tx >= 0 && ty >= 0 && tx < tw && ty < th) {
            tgt[ty * tp + tx] = src[y * sp + x] & 0x00FFFFFFu;
            mark(tx, ty);
        }
    };

    std::vector<JST::iPOINT> stack;
    stack.reserve(256);
    const int around[4][2] = {{seedX + 1, seedY}, {seedX - 1, seedY}, {seedX, seedY + 1}, {seedX, seedY - 1}};
    for (const auto& n : around) {
        if (isFree(n[0], n[1])) {
            stack.push_back(JST::iPOINT(n[0], n[1]));
        } else {
            touch(n[0], n[1]);
        }
    }
    while (!stack.empty()) {
        const JST::iPOINT p = stack.back();
        stack.pop_back();
        if (!isFree(p.x, p.y)) continue;
        int xl = p.x, xr = p.x;
        while (isFree(xl - 1, p.y)) --xl;
        while (isFree(xr + 1, p.y)) ++xr;
        // Take the span.
        uint32_t* srow = src + p.y * sp;
        const int ty = offY + p.y;
        uint32_t* trow = tgt && ty >= 0 && ty < th ? tgt + ty * tp : nullptr;
        for (int x = xl; x <= xr; ++x) {
            const int tx = offX + x;
            if (trow && tx >= 0 && tx < tw) trow[tx] = srow[x] | 0xFF000000u;
            srow[x] &= 0x00FFFFFFu;  // taken: no later piece takes it again
        }
        if (trow) {
            const int a = MaxInt(offX + xl, 0), b = MinInt(offX + xr, tw - 1);
            if (a <= b) {
                mark(a, ty);
                mark(b, ty);
            }
        }
        touch(xl - 1, p.y);
        touch(xr + 1, p.y);
        // The rows above and below the span (xl..xr lies inside the picture):
        // free pixels start new spans, line pixels are touched.
        for (int ny = p.y - 1; ny <= p.y + 1; ny += 2) {
            if (ny < 0 || ny >= inH) continue;
            const uint32_t* brow = bnd + ny * bp;
            const uint32_t* nrow = src + ny * sp;
            const bool freeRow = ny < maxY;
            bool inRun = false;
            for (int x = xl; x <= xr; ++x) {
                if ((brow[x] >> 24) == 0) {
                    touch(x, ny);
                    inRun = false;
                } else if (freeRow && (nrow[x] >> 24) != 0) {
                    if (!inRun) stack.push_back(JST::iPOINT(x, ny));
                    inRun = true;
                } else {
                    inRun = false;
                }
            }
        }
    }
    return box;
}

void DrawPointInTex(int x, int y, const PixelBuffer& buf, unsigned long /*colour*/, double coverage) {
    if (!buf.Inside(x, y)) return;
    double k = 1.0 - 2.0 * coverage / 3.0;
    if (!(k > 0.0)) k = 0.0;  // also catches NaN
    if (k > 1.0) k = 1.0;
    const uint32_t a = static_cast<uint32_t>(255.0 * std::sqrt(k));
    uint32_t& px = buf.At(x, y);
    px = (px & 0x00FFFFFFu) | (a << 24);
}

void IpointToCutVector(const JST::iPOINT* points, VUZ::JINCUTVECTOR* anchor, int n) {
    if (!anchor || !points) return;
    for (int i = 0; i < n; ++i) {
        auto* node = new VUZ::JINCUTVECTOR;
        node->index = i;
        node->x = static_cast<float>(points[i].x);
        node->y = static_cast<float>(points[i].y);
        node->next = anchor->next;
        anchor->next = node;
    }
}

int InsideObj(const VUZ::JINCUTVECTOR* anchor, int ox, int oy, int px, int py) {
    if (!anchor) return 0;
    // The 24 points of a piece fit here; longer lists fall back to the heap.
    JST::iPOINT fixed[32];
    std::vector<JST::iPOINT> more;
    JST::iPOINT* pts = fixed;
    int n = 0;
    const int count = CutVectorLength(anchor);
    if (count > 32) {
        more.resize(count);
        pts = more.data();
    }
    for (const VUZ::JINCUTVECTOR* v = anchor->next; v; v = v->next, ++n)
        pts[n] = JST::iPOINT(static_cast<int>(v->x), static_cast<int>(v->y));
    if (n == 0) return 0;

    const int64_t tx = static_cast<int64_t>(px) - ox;
    const int64_t ty = static_cast<int64_t>(py) - oy;
    int inside = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const int64_t xi = pts[i].x, yi = pts[i].y, xj = pts[j].x, yj = pts[j].y;
        if (((yi < ty && yj >= ty) || (yj < ty && yi >= ty)) && xi + (xj - xi) * (ty - yi) / (yj - yi) < tx)
            inside ^= 1;
    }
    return inside;
}

void DrawLineInTexWu(int x0, int y0, int x1, int y1, const PixelBuffer& buf, unsigned long colour) {
    const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
    if (steep) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = x1 - x0, dy = y1 - y0;
    const double gradient = dx == 0 ? 1.0 : static_cast<double>(dy) / dx;
    double y = y0;
    for (int x = x0; x <= x1; ++x, y += gradient) {
        const int iy = static_cast<int>(std::floor(y));
        const double f = y - iy;
        if (steep) {
            DrawPointInTex(iy, x, buf, colour, f);
            DrawPointInTex(iy + 1, x, buf, colour, 1.0 - f);
        } else {
            DrawPointInTex(x, iy, buf, colour, f);
            DrawPointInTex(x, iy + 1, buf, colour, 1.0 - f);
        }
    }
}

void DrawCircle(int cx, int cy, int radius, const PixelBuffer& buf, int kind) {
    const int delta = kind == 0 ? 30 : -30;
    int x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (const auto& p : pts) DrawPointInTex(cx + p[0], cy + p[1], buf, delta);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

void DrawKub(int cx, int cy, int length, const PixelBuffer& buf, int kind) {
    const int delta = kind == 0 ? 30 : -30;
    static const int dirs[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    DrawPointInTex(cx, cy, buf, delta);
    for (const auto& d : dirs)
        for (int i = 1; i <= length; ++i) DrawPointInTex(cx + d[0] * i, cy + d[1] * i, buf, delta);
}

void BlackAndWhite(unsigned long) {}

}  // namespace GAMETOOLS
