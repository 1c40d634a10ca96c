// Cutting the picture into its pieces: every piece's texture, turn, scatter
// point and fly-in start, and the border pieces.
#include "board/puzzle_cut.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>

#include "board/puzzle_cut_internal.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/renderer.h"

namespace GAME {

namespace cut {

VUZ::JINGFX* OrGameGfx(VUZ::JINGFX* gfx) { return gfx ? gfx : (Game ? Game->GetGfx() : nullptr); }

}  // namespace cut

namespace {

using cut::OrGameGfx;
using cut::SetAlpha;
using GAMETOOLS::AlphaOf;
using GAMETOOLS::PixelBuffer;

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
}  // namespace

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
