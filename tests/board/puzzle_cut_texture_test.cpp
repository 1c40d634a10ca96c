/*
 * Tests the puzzle cut, which slices a generated picture on the fake engine into pieces, scatters
 * them and gives each a textured, embossed and feathered sprite. The tests check the grid size,
 * the border list, the sequence of random draws per piece, the outlines and the textures. They
 * also check that two cuts give identical results. Two helpers redo the emboss and the feathering
 * as plain whole-texture scans, so one test can rebuild every piece texture in three steps and
 * compare it with the cut's own result. The fixture builds pictures, reads textures back, fills a
 * scene with a fixed play area, hashes a whole cut and deletes the pieces each test is left
 * holding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "board/puzzle_cut.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "support/fake_engine.h"
#include "widgets/sprite.h"

namespace {

using GAME::PUZZLE_CUT;
using GAME::PUZZLE_PIECES;
using JST::iPOINT;

// Emboss and feathering written as plain whole-texture scans, to check the
// cut's own passes (which skip the empty margin and run beside the fills).
void PlainEmboss(std::vector<uint32_t>& t, int w, int h) {
    // Emboss depth n is 2% of the width and the shade s is 6n, clamped to depths 2..5 with shades
    // 20 and 30 at the ends: w=161 gives n=3, s=18, while w=50 gives int(1.0)=1, so n=2, s=20.
    int n = int(w * 0.02), s = 6 * n;
    if (n < 2) {
        n = 2;
        s = 20;
    }
    if (n > 5) {
        n = 5;
        s = 30;
    }
    auto at = [&](int x, int y) -> uint32_t& { return t[size_t(y) * w + x]; };
    // A pixel counts as piece if any colour or alpha bit is set, so colour with zero alpha still
    // counts.
    auto piece = [](uint32_t p) { return (p & 0x00FFFFFFu) != 0 || (p >> 24) != 0; };
    auto add = [&](int x, int y, int delta) {
        // Off-texture and fully transparent pixels are left alone; otherwise delta is added to
        // each colour byte, clamped to 0..255, and alpha is kept.
        if (x < 0 || y < 0 || x >= w || y >= h || (at(x, y) >> 24) == 0) return;
        uint32_t& p = at(x, y);
        uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8) {
            int v = int((p >> shift) & 0xFF) + delta;
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            out |= uint32_t(v) << shift;
        }
        p = out;
    };
    // The column pass stops one short of the last column and row. Entering a run brightens its
    // first n pixels by |s - i*n| (n=3, s=18: 18, 15, 12). Leaving one darkens the n pixels above
    // by |s - (n-1)i| (16, 14, 12).
    for (int x = 0; x <= w - 2; ++x) {
        bool in = false;
        for (int y = 0; y <= h - 2; ++y) {
            if (piece(at(x, y))) {
                // A piece pixel with zero alpha is made opaque before shading, otherwise add would
                // skip it.
                if ((at(x, y) >> 24) == 0) at(x, y) |= 0xFF000000u;
                if (!in)
                    for (int i = 0; i < n; ++i) add(x, y + i, std::abs(s - i * n));
                in = true;
            } else if (in) {
                in = false;
                for (int i = 1; i <= n; ++i) add(x, y - i, -std::abs(s - (n - 1) * i));
            }
        }
    }
    // The row pass also covers the last row, which the column pass missed. A zero-alpha piece
    // pixel here is marked 0xFE only after the entry shading, so add skips that pixel on entry.
    for (int y = 0; y <= h - 1; ++y) {
        bool in = false;
        for (int x = 0; x <= w - 2; ++x) {
            if (piece(at(x, y))) {
                if (!in)
                    for (int i = 0; i < n; ++i) add(x + i, y, std::abs(s - i * n));
                in = true;
                if ((at(x, y) >> 24) == 0) at(x, y) |= 0xFE000000u;
            } else if (in) {
                in = false;
                for (int i = 1; i <= n; ++i) add(x - i, y, -std::abs(s - (n - 1) * i));
            }
        }
    }
}

// Feathering fills each fully transparent pixel from its four neighbours at alpha 255. With three
// or more it becomes opaque, with two it takes alpha 0xE6, and with one it is queued for the
// graded pass. The scan writes in place, so pixels already made opaque count for later ones.
void PlainFeather(std::vector<uint32_t>& t, int w, int h) {
    auto alpha = [&](int x, int y) { return int(t[size_t(y) * w + x] >> 24); };
    auto count = [&](int x, int y, int a) {
        int n = 0;
        const int q[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (auto& p : q) n += p[0] >= 0 && p[1] >= 0 && p[0] < w && p[1] < h && alpha(p[0], p[1]) == a;
        return n;
    };
    // Returns the colour of the last opaque neighbour in the order left, right, up, down, or 0 if
    // none.
    auto any = [&](int x, int y) {
        uint32_t c = 0;
        const int q[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (auto& p : q)
            if (p[0] >= 0 && p[1] >= 0 && p[0] < w && p[1] < h && alpha(p[0], p[1]) == 255)
                c = t[size_t(p[1]) * w + p[0]];
        return c;
    };
    std::vector<iPOINT> lonely;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) != 0) continue;
            const int n = count(x, y, 255);
            if (n == 1) lonely.push_back(iPOINT(x, y));
            if (n == 2) t[size_t(y) * w + x] = (any(x, y) & 0x00FFFFFFu) | 0xE6000000u;
            if (n >= 3) t[size_t(y) * w + x] = any(x, y) | 0xFF000000u;
        }
    // Queued pixels step down from 0xE6 by 20: a still-transparent pixel takes level L when a
    // neighbour holds L+20. So 210 follows 230, and a pixel set in one round can feed the next.
    for (int level = 210; level >= 30; level -= 20)
        for (const iPOINT& q : lonely)
            if (alpha(q.x, q.y) == 0 && count(q.x, q.y, level + 20) > 0)
                t[size_t(q.y) * w + q.x] = (any(q.x, q.y) & 0x00FFFFFFu) | uint32_t(level) << 24;
}

// A cut of a small generated picture on the fake engine.
struct CutFixture : ::testing::Test {
    testsupport::FakeEngine engine;
    // Set in SetUp from the fake engine, and used by every helper.
    VUZ::JINGFX* gfx = nullptr;

    void SetUp() override { gfx = engine.gfx(); }

    // Every pixel is opaque, with red x*7, green y*5 and blue x*y (low bytes), so colours vary
    // with position.
    unsigned long MakePicture(int w, int h) {
        const unsigned long tex = gfx->TextureCreate(w, h);
        uint32_t* p = gfx->TextureLock(tex);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p[y * w + x] = 0xFF000000u | uint32_t((x * 7) & 0xFF) << 16 | uint32_t((y * 5) & 0xFF) << 8 |
                               uint32_t((x * y) & 0xFF);
        gfx->TextureUnlock(tex);
        return tex;
    }

    // Copies the whole texture under its lock, sized by GetTextureWH.
    std::vector<uint32_t> Pixels(unsigned long tex) {
        const iPOINT s = gfx->GetTextureWH(tex);
        uint32_t* p = gfx->TextureLock(tex);
        std::vector<uint32_t> v(p, p + size_t(s.x) * s.y);
        gfx->TextureUnlock(tex);
        return v;
    }

    // The play area is 50..974 by 50..718 around the centre (512, 384), and the generator is the
    // game object's.
    PUZZLE_CUT::SCENE Scene(unsigned long picture, unsigned long grid) {
        PUZZLE_CUT::SCENE s;
        s.gfx = gfx;
        s.random = engine.game()->GetRandom();
        s.picture = picture;
        s.gridTexture = grid;
        s.playLeft = 50;
        s.playTop = 50;
        s.playRight = 974;
        s.playBottom = 718;
        s.centre = iPOINT(512, 384);
        return s;
    }

    // Everything one cut produces, hashed (FNV-1a).
    uint64_t Fingerprint(const PUZZLE_CUT& c) {
        // 64-bit FNV-1a offset basis; mix feeds the eight bytes of each value low byte first, with
        // the FNV prime.
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](uint64_t v) {
            for (int i = 0; i < 8; ++i) {
                h ^= (v >> (8 * i)) & 0xFF;
                h *= 1099511628211ull;
            }
        };
        for (const PUZZLE_PIECES* p : c.pieces) {
            for (uint32_t px : Pixels(p->sprite->GetTexture())) mix(px);
            for (auto* v = p->shape->next; v; v = v->next) {
                mix(uint64_t(v->index));
                // Outline coordinates are rounded to thousandths and hashed as integers.
                mix(uint64_t(int64_t(std::lround(v->x * 1000.0f))));
                mix(uint64_t(int64_t(std::lround(v->y * 1000.0f))));
            }
            mix(uint64_t(p->trt));
            // Each point is packed into one 64-bit value, x in the high half.
            mix(uint64_t(uint32_t(p->dest.x)) << 32 | uint32_t(p->dest.y));
            mix(uint64_t(uint32_t(p->velocity.x)) << 32 | uint32_t(p->velocity.y));
            mix(uint64_t(int64_t(p->sprite->pos.x)) << 32 | uint32_t(int64_t(p->sprite->pos.y)));
        }
        return h;
    }

    // The pieces are heap objects left with the test, so every test ends by deleting them.
    void Free(PUZZLE_CUT& c) {
        for (PUZZLE_PIECES* p : c.pieces) delete p;
        c.pieces.clear();
    }
};

TEST_F(CutFixture, CutsALandscapePictureIntoTwelvePieces) {
    const unsigned long pic = MakePicture(160, 120);
    const unsigned long grid = gfx->TextureCreate(160, 120);
    const std::vector<uint32_t> before = Pixels(pic);
    const size_t texturesBefore = gfx->Textures().Handles().size();
    PUZZLE_CUT c;
    c.Min = 3;
    c.sideRatio = 0.75f;
    c.distort = 1.0f;
    c.rt = true;
    c.typeborder = 5;
    c.Narezator(Scene(pic, grid));

    // A 160x120 landscape picture with a minimum of 3 gives 4 columns and 3 rows.
    ASSERT_EQ(c.cols, 4);
    ASSERT_EQ(c.rows, 3);
    ASSERT_EQ(c.pieces.size(), 12u);
    EXPECT_EQ(c.typeborder, 0);
    EXPECT_EQ(c.winGlows, 12);
    EXPECT_FLOAT_EQ(c.borderStep, 0.16f);
    // Twelve pieces minus the two inner ones (5 and 6, row 1, columns 1 and 2) leave 10 on the
    // border.
    EXPECT_EQ(c.borderPieces.size(), 10u);
    // The picture is untouched; the consumed copy is freed again.
    EXPECT_EQ(Pixels(pic), before);
    // One new texture per piece; the working copy the cut makes is gone again.
    EXPECT_EQ(gfx->Textures().Handles().size(), texturesBefore + 12);

    // The draws of the generator, in order, per piece: turn, scatter x,
    // scatter y, fly-in angle, speed factor.
    VUZ::ST_RANDOM r;
    // The cut reseeds the generator with 0, so a fresh generator seeded the same way replays its
    // draws.
    r.Seed(0.0f);
    const int cellW = c.cellSize.x, cellH = c.cellSize.y;
    for (int i = 0; i < 12; ++i) {
        const PUZZLE_PIECES* p = c.pieces[size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(p->col, i % 4);
        EXPECT_EQ(p->row, i / 4);
        EXPECT_EQ(p->border, i != 5 && i != 6);
        EXPECT_EQ(p->cellSize.x, cellW);
        const int trt = r.GetRandomI(0, 3);
        // Scatter points keep half a cell inside the play area.
        const int sx = r.GetRandomI(50 + cellW / 2, 974 - cellW / 2);
        const int sy = r.GetRandomI(50 + cellH / 2, 718 - cellH / 2);
        const float a = r.GetRandomF(0.0f, 6.2831855f);
        const float f = r.GetRandomF(0.5f, 0.8f);
        // Each piece flies in from 712 pixels off the centre, along the drawn angle.
        const int fx = 512 + int(std::cos(a) * 712.0f), fy = 384 + int(std::sin(a) * 712.0f);
        EXPECT_EQ(p->trt, trt);
        EXPECT_EQ(p->dest.x, sx);
        EXPECT_EQ(p->dest.y, sy);
        EXPECT_EQ(p->sprite->pos.x, float(fx));
        EXPECT_EQ(p->sprite->pos.y, float(fy));
        // Velocity is the distance from start to scatter point scaled by the speed factor,
        // truncated.
        EXPECT_EQ(p->velocity.x, int((sx - fx) * f));
        EXPECT_EQ(p->velocity.y, int((sy - fy) * f));
        EXPECT_FLOAT_EQ(p->sprite->angle, trt * 1.570796325f);
        EXPECT_FLOAT_EQ(p->alpha, 1.0f);
        // The sprite knows its texture's size.
        EXPECT_EQ(p->sprite->imageSize.x, c.texSize.x + 1);
        EXPECT_EQ(p->sprite->imageSize.y, c.texSize.y + 1);
        // The outline: 24 nodes, last point first, turned with the piece.
        const iPOINT* o = c.PieceOutline(p->col, p->row);
        // Outline nodes run from index 23 down to 0, and each is the PieceOutline point turned by
        // trt quarter turns.
        int idx = 23;
        const float ang = trt * 1.570796325f;
        for (auto* v = p->shape->next; v; v = v->next, --idx) {
            ASSERT_GE(idx, 0);
            EXPECT_EQ(v->index, idx);
            EXPECT_NEAR(v->x, o[idx].x * std::cos(ang) - o[idx].y * std::sin(ang), 1e-3);
            EXPECT_NEAR(v->y, o[idx].x * std::sin(ang) + o[idx].y * std::cos(ang), 1e-3);
        }
        EXPECT_EQ(idx, -1);
    }
    // The grid texture is left with the cut lines as transparent black on white.
    size_t lines = 0;
    for (uint32_t px : Pixels(grid)) {
        // The grid texture holds only opaque white and all-zero line pixels.
        ASSERT_TRUE(px == 0xFFFFFFFFu || px == 0u);
        lines += px == 0u;
    }
    EXPECT_GT(lines, 100u);
    Free(c);
}

TEST_F(CutFixture, WithoutTurningEveryPieceIsUpright) {
    const unsigned long pic = MakePicture(90, 120);
    const unsigned long grid = gfx->TextureCreate(90, 120);
    PUZZLE_CUT c;
    c.Min = 3;
    c.sideRatio = 0.75f;
    c.distort = 0.4f;
    c.rt = false;
    c.Narezator(Scene(pic, grid));
    // A 90x120 portrait picture gives 3 columns and 4 rows.
    ASSERT_EQ(c.cols, 3);
    ASSERT_EQ(c.rows, 4);
    for (const PUZZLE_PIECES* p : c.pieces) {
        EXPECT_EQ(p->trt, 0);
        EXPECT_EQ(p->sprite->angle, 0.0f);
    }
    // The four corners appear once each in the border list.
    for (int corner : {0, 2, 9, 11}) {
        int n = 0;
        for (const PUZZLE_PIECES* b : c.borderPieces) n += b == c.pieces[size_t(corner)];
        EXPECT_EQ(n, 1) << corner;
    }
    Free(c);
}

TEST_F(CutFixture, PieceTexturesHoldTheirCellOpaque) {
    // Without distortion, the middle of every cell is opaque in its piece,
    // with the picture's colour (plus the emboss, which leaves the middle
    // of a large piece alone).
    const unsigned long pic = MakePicture(300, 300);
    const unsigned long grid = gfx->TextureCreate(300, 300);
    const std::vector<uint32_t> src = Pixels(pic);
    PUZZLE_CUT c;
    c.Min = 3;
    c.sideRatio = 1.0f;
    c.Narezator(Scene(pic, grid));
    const int pw = c.texSize.x + 1, ph = c.texSize.y + 1;
    for (const PUZZLE_PIECES* p : c.pieces) {
        const std::vector<uint32_t> t = Pixels(p->sprite->GetTexture());
        const iPOINT ctr = c.CellCentre(p->col, p->row);
        // The texture's middle texel, e.g. pw=101 gives 51, must equal the source pixel at the
        // cell centre.
        const int tx = pw - pw / 2, ty = ph - ph / 2;
        EXPECT_EQ(t[size_t(ty) * pw + tx], src[size_t(ctr.y) * 300 + ctr.x]) << p->col << "," << p->row;
        // Texture corners lie outside every piece.
        EXPECT_EQ(t[0] >> 24, 0u);
        EXPECT_EQ(t[size_t(pw * ph - 1)] >> 24, 0u);
    }
    Free(c);
}

TEST_F(CutFixture, EveryPieceMatchesFillEmbossAndFeatherDoneOneAfterTheOther) {
    // Pieces whose emboss depth is the least (2), in between and the most (5).
    struct Case {
        int w, h, min;
    };
    for (const Case& k : {Case{160, 120, 3}, Case{300, 400, 4}, Case{640, 480, 3}}) {
        SCOPED_TRACE(k.w);
        const unsigned long pic = MakePicture(k.w, k.h);
        const unsigned long grid = gfx->TextureCreate(k.w, k.h);
        PUZZLE_CUT c;
        c.Min = k.min;
        // The side ratio is the short side over the long one.
        c.sideRatio = float(k.w < k.h ? k.w : k.h) / float(k.w < k.h ? k.h : k.w);
        c.distort = 1.0f;
        c.Narezator(Scene(pic, grid));

        // The picture is copied again and the boundary lines are redrawn into a white buffer, the
        // way the cut draws them.
        std::vector<uint32_t> copy = Pixels(pic), lines(size_t(k.w) * k.h);
        GAMETOOLS::PixelBuffer lineBuf(lines.data(), k.w, k.h);
        GAMETOOLS::PillAll(0xFFFFFFFF, lineBuf);
        c.DrawGrid(0x00FFFFFF, 0, lineBuf);
        const int pw = c.texSize.x + 1, ph = c.texSize.y + 1;
        ASSERT_EQ(c.pieces.size(), size_t(c.cols) * c.rows);
        for (const PUZZLE_PIECES* p : c.pieces) {
            std::vector<uint32_t> t(size_t(pw) * ph, 0);
            // CopyPiece takes the piece from its seed point inside the lines into a buffer the
            // size of a piece texture, around the cell centre. The plain emboss and feather then
            // follow in that order.
            const iPOINT seed = c.Seed(p->col, p->row), ctr = c.CellCentre(p->col, p->row);
            GAMETOOLS::CopyPiece(seed.x, seed.y, GAMETOOLS::PixelBuffer(copy.data(), k.w, k.h),
                                 GAMETOOLS::PixelBuffer(t.data(), pw, ph), lineBuf, iPOINT(pw, ph), ctr.x, ctr.y);
            PlainEmboss(t, pw, ph);
            PlainFeather(t, pw, ph);
            ASSERT_EQ(Pixels(p->sprite->GetTexture()), t) << p->col << "," << p->row;
        }
        Free(c);
    }
}

TEST_F(CutFixture, CuttingTwiceGivesTheSamePieces) {
    uint64_t prints[2];
    for (uint64_t& print : prints) {
        // Another draw from the generator first: the cut reseeds it.
        engine.game()->GetRandom()->GetRandomI(0, 100);
        const unsigned long pic = MakePicture(120, 90);
        const unsigned long grid = gfx->TextureCreate(120, 90);
        PUZZLE_CUT c;
        c.Min = 3;
        c.sideRatio = 0.75f;
        c.distort = 1.0f;
        c.rt = true;
        c.Narezator(Scene(pic, grid));
        print = Fingerprint(c);
        Free(c);
    }
    EXPECT_EQ(prints[0], prints[1]);
    // Pinned: a change here changes every saved game's layout.
    EXPECT_EQ(prints[0], 16174578001539269543ull);
}

TEST_F(CutFixture, UsesTheGameObjectByDefault) {
    const unsigned long pic = MakePicture(100, 100);
    const unsigned long grid = gfx->TextureCreate(100, 100);
    PUZZLE_CUT c;
    c.Min = 2;
    c.sideRatio = 1.0f;
    PUZZLE_CUT::SCENE s;
    s.picture = pic;
    s.gridTexture = grid;
    // With a 50-pixel cell the scatter range runs from 25 up to 10 - 25, which is below its start,
    // so every draw gives its low end, 25.
    s.playRight = 10;  // smaller than a cell: every scatter point is the left end
    s.playBottom = 10;
    c.Narezator(s);
    ASSERT_EQ(c.pieces.size(), 4u);
    for (const PUZZLE_PIECES* p : c.pieces) {
        EXPECT_EQ(p->dest.x, 25);
        EXPECT_EQ(p->dest.y, 25);
    }
    // The preview grid drawn through the texture form matches the cut's lines.
    // (The preview texture is filled with transparent white first: the tab
    // arcs never draw over transparent black.)
    const unsigned long preview = gfx->TextureCreate(100, 100);
    uint32_t* pp = gfx->TextureLock(preview);
    // The preview starts as transparent white so the tab arcs are drawn.
    GAMETOOLS::PillAll(0x00FFFFFF, GAMETOOLS::PixelBuffer(pp, 100, 100));
    gfx->TextureUnlock(preview);
    c.DrawGrid(0xFFFFFFFF, 0, preview);
    const std::vector<uint32_t> a = Pixels(preview), b = Pixels(grid);
    // Each white preview pixel must sit where the grid has a zero line pixel, and nowhere else.
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i] == 0xFFFFFFFFu, b[i] == 0u) << i;
    Free(c);
}

TEST_F(CutFixture, OnePieceByHandMatchesTheWholeCut) {
    // The first piece of a cut, made on its own three ways: through
    // textures (CutGrid), on buffers (CutGridPixels), and by Narezator.
    const unsigned long pic = MakePicture(160, 120);
    const unsigned long grid = gfx->TextureCreate(160, 120);
    PUZZLE_CUT c;
    c.Min = 3;
    c.sideRatio = 0.75f;
    c.distort = 1.0f;
    c.Narezator(Scene(pic, grid));
    const std::vector<uint32_t> whole = Pixels(c.pieces[0]->sprite->GetTexture());

    // Lines again as the cut draws them: alpha 0 on white.
    const unsigned long lines = gfx->TextureCreate(160, 120);
    uint32_t* lp = gfx->TextureLock(lines);
    GAMETOOLS::PillAll(0xFFFFFFFF, GAMETOOLS::PixelBuffer(lp, 160, 120));
    gfx->TextureUnlock(lines);
    // This draws into a texture through gfx, in the same form the cut uses for its lines.
    c.DrawGrid(0x00FFFFFF, 0, lines, gfx);
    const std::vector<uint32_t> linePixels = Pixels(lines);

    // CutGrid is given a fresh copy of the picture, since the cut consumes the copy it works on.
    const unsigned long copy = MakePicture(160, 120);
    const iPOINT seed = c.Seed(0, 0);
    const unsigned long tex = c.CutGrid(seed.x, seed.y, copy, lines, c.texSize, c.cellSize, 0, 0, gfx);
    EXPECT_EQ(Pixels(tex), whole);

    // The buffer form gets its own copies of the picture and of the lines.
    std::vector<uint32_t> src = Pixels(pic), bnd = linePixels;
    std::vector<uint32_t> out(size_t(c.texSize.x + 1) * (c.texSize.y + 1), 0);
    c.CutGridPixels(seed.x, seed.y, GAMETOOLS::PixelBuffer(src.data(), 160, 120),
                    GAMETOOLS::PixelBuffer(bnd.data(), 160, 120), 0, 0,
                    GAMETOOLS::PixelBuffer(out.data(), c.texSize.x + 1, c.texSize.y + 1));
    EXPECT_EQ(out, whole);

    // The texture forms of the emboss and the feathering match the buffer forms.
    const unsigned long raw = gfx->TextureCreate(c.texSize.x + 1, c.texSize.y + 1);
    std::vector<uint32_t> src2 = Pixels(pic), bnd2 = linePixels;
    uint32_t* rp = gfx->TextureLock(raw);
    GAMETOOLS::CopyPiece(seed.x, seed.y, GAMETOOLS::PixelBuffer(src2.data(), 160, 120),
                         GAMETOOLS::PixelBuffer(rp, c.texSize.x + 1, c.texSize.y + 1),
                         GAMETOOLS::PixelBuffer(bnd2.data(), 160, 120), iPOINT(c.texSize.x + 1, c.texSize.y + 1),
                         c.CellCentre(0, 0).x, c.CellCentre(0, 0).y);
    gfx->TextureUnlock(raw);
    // DrawBeauty then SmoothAlpha is the emboss then the feathering, in the same order as the
    // plain helpers.
    PUZZLE_CUT::DrawBeauty(raw, iPOINT(c.texSize.x + 1, c.texSize.y + 1), gfx);
    PUZZLE_CUT::SmoothAlpha(raw, gfx);
    EXPECT_EQ(Pixels(raw), whole);
    Free(c);
}

}  // namespace
