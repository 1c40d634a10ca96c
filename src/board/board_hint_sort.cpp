// The hint (two neighbouring pieces blink), sorting the loose pieces into the
// four quarters of the play area, and laying the pieces out in grid order.
#include <climits>

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/random.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

VUZ::ST_RANDOM* Random() { return Game ? Game->GetRandom() : nullptr; }

// True when the piece's row or column matches either point. The points hold a column in x and a
// row in y, the same layout as hintA and hintB.
bool SharesLine(const PUZZLE_PIECES* p, JST::iPOINT a, JST::iPOINT b) {
    return p->row == a.y || p->row == b.y || p->col == a.x || p->col == b.x;
}

// Only cells that touch along an edge count. For example dc = 0 with dr = -1 is a neighbour, but a
// diagonal such as dc = 1 with dr = 1 is not.
bool Neighbours(const PUZZLE_PIECES* a, const PUZZLE_PIECES* b) {
    const int dc = a->col - b->col, dr = a->row - b->row;
    return (dc == 0 && (dr == 1 || dr == -1)) || (dr == 0 && (dc == 1 || dc == -1));
}

}  // namespace

// Picks a random allowed piece, then the first allowed piece in drawing order that touches it in
// the grid and is not glued to it. Both are flagged and raised. Returns false when regF shows one
// unit or none left, when nothing is drawn, or when every try fails.
bool PUZZLE_PIECES_SYSTEM::Help() {
    if (regF <= 1 || drawOrder.empty()) return false;
    PlaySound(boardShared.eToolHint);
    const bool open = PocketOpen();
    auto allowed = [&](const PUZZLE_PIECES* p) {
        // A piece qualifies if it exists, is a border piece whenever borderOnly is set, and is a
        // pocket piece (nonzero BK) only while the pocket is open.
        return p && (!borderOnly || p->border) && (p->BK == 0 || open);
    };
    // A raised piece: a loose one to the front, a grouped inner one with its group.
    auto raise = [&](PUZZLE_PIECES* p) {
        if (p->nstr == 0) {
            for (size_t i = 0; i < drawOrder.size(); ++i) {
                if (drawOrder[i] == p) {
                    MovePieceToFront(static_cast<int>(i));
                    break;
                }
            }
        } else if (!p->border) {
            // A grouped border piece is left where it is; only inner groups are raised.
            SwapStrDown(p->nstr, 0, true);
        }
    };

    // Every try keeps away from the rows and columns of the hint shown before.
    const JST::iPOINT lastA = hintA, lastB = hintB;
    VUZ::ST_RANDOM* random = Random();
    // For example, a 5 by 4 grid gets 40 random picks before giving up.
    const int tries = 2 * cols * rows;
    for (int t = 0; t < tries; ++t) {
        const int size = static_cast<int>(drawOrder.size());
        // Without a random source the picks walk through the drawing order in turn. The empty
        // check above keeps size at 1 or more.
        const int index = random ? random->GetRandomI(0, size - 1) : t % size;
        PUZZLE_PIECES* a = At(index);
        // At may hand back null, and allowed rejects it.
        if (!allowed(a) || SharesLine(a, lastA, lastB)) continue;

        // hintA is set before a partner is known; if every try fails it is put back below.
        hintA = JST::iPOINT(a->col, a->row);
        raise(a);
        HelpOff();
        a->hint = true;

        PUZZLE_PIECES* b = nullptr;
        for (PUZZLE_PIECES* q : drawOrder) {
            if (q == a || !allowed(q)) continue;
            // Pieces already in a's group would point at a join the player has made.
            if (q->nstr != 0 && q->nstr == a->nstr) continue;
            if (Neighbours(a, q)) {
                b = q;
                break;
            }
        }
        // A piece with no eligible neighbour loses its flag, and another try starts.
        if (!b) {
            a->hint = false;
            continue;
        }
        b->hint = true;
        raise(b);
        hintB = JST::iPOINT(b->col, b->row);
        hintOn = true;
        // Saturates instead of wrapping when it reaches INT_MAX.
        if (regH < INT_MAX) ++regH;  // hints have no limit; the count stops at the top
        return true;
    }
    // The last hint's pieces stay named.
    hintA = lastA;
    hintB = lastB;
    HelpOff();
    return false;
}

// Deals the pieces that are not in the pocket, in grid order, into four runs of q. Each run goes
// to random points in one quarter of the play area. The grid's corner pieces are then sent to the
// matching corners.
void PUZZLE_PIECES_SYSTEM::Sort() {
    PlaySound(boardShared.eToolSort);
    regGVN2 = true;
    std::vector<PUZZLE_PIECES*> list;
    for (PUZZLE_PIECES* p : grid)
        if (p && p->BK == 0) list.push_back(p);
    // The sound and regGVN2 are already set when this returns; grid[0] is needed for the cell
    // size.
    if (grid.empty() || !grid[0]) return;
    const int n = static_cast<int>(list.size());
    // The +1 keeps q from being zero. With n = 10, q = 3: the quarters get list 0–2, 3–5, 6–8 and
    // 9. With n = 8, q is also 3, so the bottom-right quarter gets nothing.
    const int q = n / 4 + 1;
    const int s = grid[0]->cellSize.x;
    const JST::iPOINT c = ScreenCentre();
    const AREA& a = playArea;
    VUZ::ST_RANDOM* random = Random();
    auto rnd = [&](int lo, int hi) {
        const float lf = static_cast<float>(lo), hf = static_cast<float>(hi);
        // With no random source every piece goes to the low end of its range, the quarter's
        // top-left point.
        return static_cast<int>(random ? random->GetRandomF(lf, hf) : lf);
    };
    // Grouped, pocketed and invisible pieces still take up a slot in the deal, but they are not
    // moved.
    auto movable = [](const PUZZLE_PIECES* p) { return p && p->nstr == 0 && p->BK == 0 && p->alpha != 0.0f; };
    // Quarters: top-left, top-right, bottom-left, bottom-right.
    const int xl[4] = {a.left + s, c.x + s, a.left + s, c.x + s};
    const int xh[4] = {c.x - s, a.right - s, c.x - s, a.right - s};
    const int yl[4] = {a.top + s, a.top + s, c.y + s, c.y + s};
    const int yh[4] = {c.y - s, c.y - s, a.bottom - s, a.bottom - s};
    for (int k = 0; k < q; ++k) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int i = quarter * q + k;
            if (i >= n) continue;
            PUZZLE_PIECES* p = list[static_cast<size_t>(i)];
            // A point is drawn even for a piece that will not move.
            const int x = rnd(xl[quarter], xh[quarter]);
            const int y = rnd(yl[quarter], yh[quarter]);
            if (movable(p)) p->SetDestPoint(JST::iPOINT(x, y));
        }
    }
    // The corner indices need a full cols by rows grid.
    if (cols <= 0 || rows <= 0 || static_cast<int>(grid.size()) < cols * rows) return;
    const size_t last = static_cast<size_t>(cols * rows - 1);
    const struct {
        PUZZLE_PIECES* p;
        JST::iPOINT to;
    } corners[4] = {
        {grid[0], {a.left + s, a.top + s}},
        {grid[static_cast<size_t>(cols - 1)], {a.right - s, a.top + s}},
        {grid[static_cast<size_t>((rows - 1) * cols)], {a.left + s, a.bottom - s}},
        {grid[last], {a.right - s, a.bottom - s}},
    };
    // This overrides the quarter point already given to these four pieces.
    for (const auto& corner : corners)
        if (movable(corner.p)) corner.p->SetDestPoint(corner.to);
}

// Turns every piece that has a sprite upright and sets it at its grid cell, offset 200 from the
// origin, with no motion left.
void PUZZLE_PIECES_SYSTEM::AutoAssembly() {
    for (PUZZLE_PIECES* p : grid) {
        if (!p || !p->sprite) continue;
        // Turn the outline back upright along with the piece.
        p->trt = (4 - (((p->trt % 4) + 4) % 4)) % 4;
        p->RotationPoint();
        p->trt = 0;
        p->turnProgress = 0.0f;
        p->sprite->angle = 0.0f;
        const int x = 200 + p->col * p->cellSize.x;
        const int y = 200 + p->row * p->cellSize.y;
        // Setting dest to the same point as the position leaves nothing for the piece to slide
        // toward.
        p->SetPos(x, y);
        p->dest = JST::iPOINT(x, y);
        p->velocity = JST::iPOINT(0, 0);
    }
}

}  // namespace GAME
