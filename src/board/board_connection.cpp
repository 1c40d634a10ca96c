// When two pieces connect and what a connection is worth: the tests, the snap,
// the merging of groups with the game's counters and score, keeping groups
// aligned, the completed frame and the fast collector.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "widgets/particles.h"

namespace GAME {

namespace {

int X(const PUZZLE_PIECES* p) { return p->GetPosX(); }
int Y(const PUZZLE_PIECES* p) { return p->GetPosY(); }

// The screen size of a cell under a piece's turn.
JST::iPOINT ScreenCell(const PUZZLE_PIECES* p) {
    // An odd turn (1 or 3) trades the cell's width and height on screen; 0, 2 and any other value
    // keep cellSize as it is.
    return (p->trt == 1 || p->trt == 3) ? JST::iPOINT(p->cellSize.y, p->cellSize.x) : p->cellSize;
}

// Truncation to int that stays defined for values out of range.
int TruncClamp(float v) {
    // NaN is the only value unequal to itself and maps to 0. Values at or beyond plus or minus
    // 2147483520 saturate to INT_MAX or INT_MIN, because casting a float outside int's range is
    // undefined. Anything in between truncates toward zero.
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT_MAX;
    if (v <= -2147483520.0f) return INT_MIN;
    return static_cast<int>(v);
}

// The place of the top-left piece on the picture centred at `centre`: the
// picture's half size stays fractional until the end, the cell's half is whole.
JST::iPOINT CornerPlace(JST::iPOINT centre, JST::iPOINT picture, JST::iPOINT cell) {
    // Example: centre (400, 300), picture (301, 201), cell (51, 41) gives x = 400 - 150.5 + 25 =
    // 274.5 and y = 300 - 100.5 + 20 = 219.5, truncated to (274, 219).
    const float x = static_cast<float>(centre.x) - static_cast<float>(picture.x) / 2.0f + static_cast<float>(cell.x / 2);
    const float y = static_cast<float>(centre.y) - static_cast<float>(picture.y) / 2.0f + static_cast<float>(cell.y / 2);
    return JST::iPOINT(TruncClamp(x), TruncClamp(y));
}

}  // namespace

// Tries to connect piece a with every other piece, scanning drawOrder from its back end to index
// 0. Each candidate must pass RadiusTest, TestTwo and GlueTest in that order; GlueTwo then snaps a
// beside it, and Campai scores and merges. The scan goes on after a success, so one call can make
// several connections, and it returns true if any was made. Campai moves the merged group to the
// front of drawOrder, and the scan continues with the same indices over that new order.
bool PUZZLE_PIECES_SYSTEM::Banzai(int a) {
    bool found = false;
    for (int b = static_cast<int>(drawOrder.size()) - 1; b >= 0; --b) {
        if (b == a || !At(a) || !At(b)) continue;
        if (!RadiusTest(a, b)) continue;
        std::printf("Radius ok\n");
        if (TestTwo(a, b) == 0) continue;
        std::printf("Test complete\n");
        if (!GlueTest(a, b)) continue;
        GlueTwo(a, b, 0);
        Campai(a, b);
        found = true;
    }
    if (!found) std::printf("BANZAI NO NO NO \n");
    return found;
}

// Finds the first run in drawOrder of pieces sharing a's group number and calls Banzai on each
// member until it makes no more connections. A group number of 0 treats the loose pieces as the
// group. It stops after the first member that connected, or at the first piece past the run.
void PUZZLE_PIECES_SYSTEM::GlueNstr(int a) {
    const PUZZLE_PIECES* start = At(a);
    if (!start) return;
    const int g = start->nstr;
    bool inGroup = false;
    for (int i = 0; i < static_cast<int>(drawOrder.size()); ++i) {
        const PUZZLE_PIECES* p = At(i);
        if (!p) continue;
        if (p->nstr != g) {
            if (inGroup) break;
            continue;
        }
        inGroup = true;
        bool connected = false;
        while (Banzai(i)) connected = true;
        if (connected) break;
    }
}

// Passes when the truncated centre distance is within 9 pixels of either side of B's cell, which
// suits a horizontal or vertical neighbour in any turn. Example: with cell (60, 40) and centres 61
// apart, |61 - 60| = 1 passes; a 60 by 40 diagonal gives 72 and fails both.
bool PUZZLE_PIECES_SYSTEM::RadiusTest(int a, int b) {
    const PUZZLE_PIECES* A = At(a);
    const PUZZLE_PIECES* B = At(b);
    if (!A || !B) return false;
    const float dx = static_cast<float>(X(B) - X(A));
    const float dy = static_cast<float>(Y(B) - Y(A));
    const int dist = TruncClamp(sqrtf(dx * dx + dy * dy));
    return std::abs(dist - B->cellSize.y) <= 9 || std::abs(dist - B->cellSize.x) <= 9;
}

// Returns 1 for pieces next to each other in a grid row and 2 for pieces next to each other in a
// grid column. It returns 0 when they are not grid neighbours, differ in turn, already share a
// non-zero group, or either is not fully opaque. Two loose pieces both have group 0 and pass the
// group check.
int PUZZLE_PIECES_SYSTEM::TestTwo(int a, int b) {
    const PUZZLE_PIECES* A = At(a);
    const PUZZLE_PIECES* B = At(b);
    if (!A || !B) return 0;
    if (A->trt != B->trt) return 0;
    if (A->nstr != 0 && A->nstr == B->nstr) return 0;
    if (A->alpha != 1.0f || B->alpha != 1.0f) return 0;
    // A piece still turning has not reached the turn it will have: no connection.
    if (A->turnProgress > 0.0f || B->turnProgress > 0.0f) return 0;
    const int dc = std::abs(A->col - B->col), dr = std::abs(A->row - B->row);
    if (dc == 1 && dr == 0) return 1;
    if (dr == 1 && dc == 0) return 2;
    return 0;
}

bool PUZZLE_PIECES_SYSTEM::GlueTest(int a, int b) {
    const PUZZLE_PIECES* A = At(a);
    const PUZZLE_PIECES* B = At(b);
    if (!A || !B) return false;
    // The grid step from B to A, turned by A's quarter turns clockwise on the
    // y-down screen: (x, y) -> (-y, x).
    int sx = A->col - B->col, sy = A->row - B->row;
    // Brings any turn count, negative ones too, into 0..3: trt -1 gives ((-1 % 4) + 4) % 4 = 3.
    const int turns = ((A->trt % 4) + 4) % 4;
    for (int i = 0; i < turns; ++i) {
        const int x = sx;
        sx = -sy;
        sy = x;
    }
    const int ax = X(A), ay = Y(A), bx = X(B), by = Y(B);
    // Example: A one column right of B gives (1, 0); with trt 1 this turns to (0, 1), so A must be
    // below B on screen with x within 9 pixels, the same tolerance RadiusTest uses.
    if (sx == 1 && sy == 0) return ax > bx && std::abs(ay - by) <= 9;
    if (sx == -1 && sy == 0) return ax < bx && std::abs(ay - by) <= 9;
    if (sx == 0 && sy == 1) return ay > by && std::abs(ax - bx) <= 9;
    if (sx == 0 && sy == -1) return ay < by && std::abs(ax - bx) <= 9;
    return false;
}

// Moves a, with its selection or group through PieceMove, so that it lies exactly one turned cell
// above, below, left or right of b. Vertical stacking wins when the x positions are within 9
// pixels, and nothing moves when neither axis lines up. Example: A at (100, 100), B at (103, 160),
// cell height 60 gives dx 3 and dy 60 with B below, so A moves by (3, 0) and ends one cell above
// B. The third argument is ignored.
void PUZZLE_PIECES_SYSTEM::GlueTwo(int a, int b, int) {
    const PUZZLE_PIECES* A = At(a);
    const PUZZLE_PIECES* B = At(b);
    if (!A || !B) return;
    const JST::iPOINT cell = ScreenCell(A);
    const int w = cell.x, h = cell.y;
    const int dx = X(B) - X(A), dy = Y(B) - Y(A);
    if (std::abs(X(A) - X(B)) <= 9) {
        if (Y(B) < Y(A)) {
            PieceMove(a, static_cast<float>(dx), static_cast<float>(dy + h));
        } else {
            PieceMove(a, static_cast<float>(dx), static_cast<float>(dy - h));
        }
    } else if (std::abs(Y(A) - Y(B)) <= 9) {
        if (X(B) < X(A)) {
            PieceMove(a, static_cast<float>(dx + w), static_cast<float>(dy));
        } else {
            PieceMove(a, static_cast<float>(dx - w), static_cast<float>(dy));
        }
    }
}

// Scores the connection first, because CalculateRegistr measures both groups by their current
// numbers, and only then renumbers both sides into one group and lifts it.
void PUZZLE_PIECES_SYSTEM::Campai(int a, int b) {
    PUZZLE_PIECES* A = At(a);
    PUZZLE_PIECES* B = At(b);
    if (!A || !B) return;
    // A connection made while the piece has been held for less than 2 seconds counts as fast.
    if (heldTime < 2.0f) ++regFastGlue;
    const int points = CalculateRegistr(a, b);
    A->BK = 0;
    B->BK = 0;
    if (partGlue)
        partGlue->SetZone(partGlue->zoneX, partGlue->zoneY, static_cast<int>(A->cellSize.x / 1.5));
    char text[16];
    // 16 bytes hold the plus sign, any int's sign and digits, and the terminator.
    std::snprintf(text, sizeof text, "+%d", points);
    eCreateGlue((X(A) + X(B)) / 2, (Y(A) + Y(B)) / 2, text);

    // Both sides take the incremented cstr. SetNewStrTo ignores group 0, so a loose side is given
    // the number directly.
    ++cstr;
    const int ga = A->nstr, gb = B->nstr;
    if (ga != 0) {
        SetNewStrTo(ga, cstr);
    } else {
        A->nstr = cstr;
    }
    if (gb != 0) {
        SetNewStrTo(gb, cstr);
    } else {
        B->nstr = cstr;
    }
    A->lift = 0.0f;
    // After these calls the group is at the front of drawOrder with lift 1 and liftDir -1.
    // ChangeShadow with set raises it fully, and the second call only turns its direction, so the
    // group starts raised and sinks.
    SwapStrDown(cstr, 0, true);
    ChangeShadow(1, cstr, true);
    ChangeShadow(-1, cstr, false);
    dropGroup = cstr;
    glowGroup = cstr;
    HelpOff();
}

// Updates the level's counters for one connection and returns its points. regF counts the joins
// still missing: n pieces need n - 1 joins, so regF falls from cols times rows to 1 when the
// picture is whole. regBr counts the border-holding sets still apart, starting at the number of
// edge cells.
int PUZZLE_PIECES_SYSTEM::CalculateRegistr(int a, int b) {
    const PUZZLE_PIECES* A = At(a);
    const PUZZLE_PIECES* B = At(b);
    if (!A || !B) return 0;
    // The frame group is looked up before the merge, while both sides still have their own
    // numbers.
    const int frameGroup = FrameGroup();
    const bool aIsFrame = A->nstr != 0 && A->nstr == frameGroup;
    const bool bIsFrame = B->nstr != 0 && B->nstr == frameGroup;

    --regF;
    // Two loose pieces each count 1. Otherwise CheckRegistr sizes the grouped sides, and a loose
    // side passes in whether it is a border piece and counts 1.
    if (A->nstr == 0 && B->nstr == 0) {
        glueSizeA = glueSizeB = 1;
        if (A->border && B->border) --regBr;
    } else if (A->nstr != 0 && B->nstr != 0) {
        CheckRegistr(A->nstr, B->nstr, false);
    } else if (A->nstr != 0) {
        CheckRegistr(A->nstr, 0, B->border);
        glueSizeB = 1;
    } else {
        CheckRegistr(0, B->nstr, A->border);
        glueSizeA = 1;
    }
    glueSize = glueSizeA + glueSizeB;

    // Once the border is joined, regFinishP holds the frame group's size. The join that completes
    // the border sets it to the whole merged size, and later joins add the other side only when
    // one side is the frame. SwapStrUp and SwapDown keep that many entries at the back of
    // drawOrder.
    if (regBr <= 1) {
        if (regFinishP == 0) {
            borderOnly = false;
            ReleaseBorderButton();
            regFinishP = glueSize;
        } else {
            if (aIsFrame) regFinishP += glueSizeB;
            if (bIsFrame) regFinishP += glueSizeA;
        }
        // The border highlight wave starts once, and not at all when the picture is already whole.
        if (regF > 1 && borderWave == -1) borderWave = 0;
    }
    ++regCg;

    // regT is zeroed at the end of every connection, so no sound plays while it is still 0. Merges
    // of more than 10 pieces play the high sound, merges of two groups the middle one, and the
    // rest the low one.
    if (regT > 0.0f) {
        if (glueSize > 10) {
            PlaySound(boardShared.eConHi);
        } else if (glueSizeA > 1 && glueSizeB > 1) {
            PlaySound(boardShared.eConMi);
        } else {
            PlaySound(boardShared.eConLo);
        }
    }

    // Points are trunc(f times glueSize + 12), with f = 2 / regT, or 2 when regT is 0. Example:
    // regT 0.5 gives f 4, and joining 1 piece to 2 gives 4 x 3 + 12 = 24; with regT 0 a pair
    // scores 2 x 2 + 12 = 16. A tiny regT makes f huge, and TruncClamp saturates.
    const float f = regT == 0.0f ? 2.0f : 2.0f / regT;
    regPf = TruncClamp(static_cast<float>(regPf) + f);
    const int points = TruncClamp(f * static_cast<float>(glueSize) + 12.0f);
    // Adds without overflow by stopping at INT_MAX.
    regSc = points > INT_MAX - regSc ? INT_MAX : regSc + points;

    // On the last join the picture's piece count is added as a bonus, for example 48 for 8 by 6.
    // winWave starts once, with the win sound.
    if (regF <= 1) {
        const int bonus = cols * rows;
        regSc = bonus > INT_MAX - regSc ? INT_MAX : regSc + bonus;
        if (winWave == -1) {
            winWave = 0;
            PlaySound(boardShared.eLevelWin);
        }
    }
    ScoreCounterSet(regSc);
    regT = 0.0f;
    return points;
}

// Counts the grouped members of groupA and groupB and notes whether each holds a border piece.
// Loose pieces are skipped, so a group number of 0 counts 0. regBr falls by one when two grouped
// sides both hold border pieces, or when a lone border piece joins a group that holds one.
void PUZZLE_PIECES_SYSTEM::CheckRegistr(int groupA, int groupB, bool loneBorder) {
    glueSizeA = glueSizeB = 0;
    bool bA = false, bB = false;
    for (const PUZZLE_PIECES* p : drawOrder) {
        if (!p || p->nstr == 0) continue;
        if (p->nstr == groupA) {
            ++glueSizeA;
            bA = bA || p->border;
        }
        if (p->nstr == groupB) {
            ++glueSizeB;
            bB = bB || p->border;
        }
    }
    if (bA && bB && !loneBorder) --regBr;
    if (loneBorder && (bA || bB)) --regBr;
}

void PUZZLE_PIECES_SYSTEM::ResetRegistr() {
    // The edge cells of a cols by rows grid number 2 x (cols + rows - 2), for example 14 for 5 by
    // 4.
    regBr = 2 * (cols + rows - 2);
    regF = cols * rows;
    regFinishP = 0;
    glueSize = glueSizeA = glueSizeB = 0;
    regPf = 0;
    regFastGlue = 0;
    regT = 0.0f;
    regTa = 0.0f;
    regH = 0;
    regCg = 0;
    regSc = 0;
    regGVN = false;
    regGVN2 = false;
}

// Pulls grouped neighbours back into line; Render calls it every frame in state 4. grid must be
// row-major with cols times rows entries, so i - cols is the cell above and i - 1 and i + 1 are
// beside it. Each grouped, unturning piece is moved up against its upper and left group mates, and
// its right and lower mates are moved against it, one piece at a time through GlueTwoRot.
void PUZZLE_PIECES_SYSTEM::Debug() {
    const int n = static_cast<int>(grid.size());
    if (cols <= 0 || n != cols * rows) return;
    // Dereferences grid[i], which the loop checks before calling.
    auto same = [&](int i, int j) { return grid[static_cast<size_t>(j)] && grid[static_cast<size_t>(j)]->nstr == grid[static_cast<size_t>(i)]->nstr; };
    for (int i = 0; i < n; ++i) {
        const PUZZLE_PIECES* p = grid[static_cast<size_t>(i)];
        if (!p || p->nstr == 0 || p->turnProgress > 0.0f) continue;
        if (p->row > 0 && same(i, i - cols)) GlueTwoRot(i, i - cols);
        if (p->col > 0 && same(i, i - 1)) GlueTwoRot(i, i - 1);
        if (p->col < cols - 1 && same(i, i + 1)) GlueTwoRot(i + 1, i);
        if (p->row < rows - 1 && same(i, i + cols)) GlueTwoRot(i + cols, i);
    }
}

// Moves only grid piece a, not its group, to sit one turned cell from b. The tolerances are
// fractions of the cell. With cell (60, 40), an x gap under 40 / 1.5, about 26.7, stacks the
// pieces vertically; otherwise a y gap under 60 / 1.5 = 40 sets them side by side.
void PUZZLE_PIECES_SYSTEM::GlueTwoRot(int a, int b) {
    const int n = static_cast<int>(grid.size());
    if (a < 0 || b < 0 || a >= n || b >= n) return;
    const PUZZLE_PIECES* A = grid[static_cast<size_t>(a)];
    const PUZZLE_PIECES* B = grid[static_cast<size_t>(b)];
    if (!A || !B) return;
    const JST::iPOINT cell = ScreenCell(A);
    const int w = cell.x, h = cell.y;
    const int dx = X(B) - X(A), dy = Y(B) - Y(A);
    if (std::abs(X(A) - X(B)) < h / 1.5) {
        PieceMoveRot(a, static_cast<float>(dx), static_cast<float>(Y(B) < Y(A) ? dy + h : dy - h));
    } else if (std::abs(Y(B) - Y(A)) < w / 1.5) {
        PieceMoveRot(a, static_cast<float>(X(B) < X(A) ? dx + w : dx - w), static_cast<float>(dy));
    }
}

// Sets the frame and moves the top-left piece's group so that the corner lands on its place in a
// picture centred on the screen. If the corner is turned, RotStr is called once about its position
// first. Nothing moves when the corner is loose.
void PUZZLE_PIECES_SYSTEM::BorderToCenter() {
    if (grid.empty() || !grid[0]) return;
    SetFrame();
    const PUZZLE_PIECES* corner = grid[0];
    const int g = corner->nstr;
    if (g == 0) return;
    if (corner->trt > 0) RotStr(g, X(corner), Y(corner));
    const JST::iPOINT place = CornerPlace(ScreenCentre(), PictureSize(), corner->cellSize);
    const int tx = place.x, ty = place.y;
    // A group move refuses the completed frame; let this one through.
    const int savedBr = regBr;
    regBr = 2;
    MoveStr(g, tx - X(corner), ty - Y(corner));
    // Restores regBr, but a saved value of 1 or less comes back as exactly 1.
    regBr = savedBr <= 1 ? 1 : savedBr;
}

// Snaps an unturned piece to its own cell of the centred picture when it is close enough, then
// locks it and its group. Example: with cell (60, 45), corner (274, 219) and a piece of col 0, row
// 0 at (290, 230), the distance is trunc(sqrt(256 + 121)) = 19, under 60 / 3 = 20, so it snaps.
// Either third suffices, so the larger side sets the reach.
bool PUZZLE_PIECES_SYSTEM::TestFastCollector(int a) {
    const PUZZLE_PIECES* p = At(a);
    if (!p || p->trt > 0 || grid.empty() || !grid[0]) return false;
    const JST::iPOINT cell = grid[0]->cellSize;
    const JST::iPOINT corner = CornerPlace(ScreenCentre(), PictureSize(), cell);
    const int px = corner.x + p->col * cell.x;
    const int py = corner.y + p->row * cell.y;
    const int dx = px - X(p), dy = py - Y(p);
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    const int d = std::abs(TruncClamp(sqrtf(fx * fx + fy * fy)));
    if (d < p->cellSize.x / 3 || d < p->cellSize.y / 3) {
        PieceMove(a, fx, fy);
        DisablePieces(a);
        return true;
    }
    return false;
}

// Locked pieces are left out of rubber-band selection.
void PUZZLE_PIECES_SYSTEM::DisablePieces(int a) {
    PUZZLE_PIECES* p = At(a);
    if (!p) return;
    if (p->nstr == 0) {
        p->locked = true;
        return;
    }
    for (PUZZLE_PIECES* q : drawOrder)
        if (q && q->nstr == p->nstr) q->locked = true;
}

// --- Kept for completeness; the game does not use them. ---------------------

void PUZZLE_PIECES_SYSTEM::TestZero() {
    // Same steps as Banzai, with piece 0 tried against every other index.
    if (drawOrder.empty()) return;
    for (int b = static_cast<int>(drawOrder.size()) - 1; b >= 1; --b) {
        if (RadiusTest(0, b) && TestTwo(0, b) != 0 && GlueTest(0, b)) {
            GlueTwo(0, b, 0);
            Campai(0, b);
        }
    }
}

// Connects through the first selected piece that connects to anything, then clears the selection.
void PUZZLE_PIECES_SYSTEM::GlueVstr() {
    for (int i = 0; i < static_cast<int>(drawOrder.size()); ++i) {
        const PUZZLE_PIECES* p = At(i);
        if (!p || !p->selected) continue;
        bool connected = false;
        while (Banzai(i)) connected = true;
        if (connected) {
            ResetAllocation();
            return;
        }
    }
}

// Sets the group number to 0 for the leading run of drawOrder in that group and returns the run's
// length. It stops at the first entry that is null or in another group.
int PUZZLE_PIECES_SYSTEM::WhoeTo(int group) {
    int i = 0;
    while (i < static_cast<int>(drawOrder.size()) && At(i) && At(i)->nstr == group) {
        At(i)->nstr = 0;
        ++i;
    }
    return i;
}

// Works like GlueTwo, but with a 30-pixel tolerance and A's unturned cell size.
void PUZZLE_PIECES_SYSTEM::IglooETo(int a, int b) {
    const PUZZLE_PIECES* A = At(a);
    const PUZZLE_PIECES* B = At(b);
    if (!A || !B) return;
    const int dx = X(B) - X(A), dy = Y(B) - Y(A);
    if (std::abs(dx) <= 30) {
        PieceMove(a, static_cast<float>(dx), static_cast<float>(Y(B) < Y(A) ? dy + A->cellSize.y : dy - A->cellSize.y));
    } else if (std::abs(dy) <= 30) {
        PieceMove(a, static_cast<float>(X(B) < X(A) ? dx + A->cellSize.x : dx - A->cellSize.x), static_cast<float>(dy));
    }
}

}  // namespace GAME
