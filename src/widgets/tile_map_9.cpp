/*
 * Lays out and draws a frame made of nine sprites: the corners keep their quad size, the top and
 * bottom edges stretch in width, the side edges stretch in height and the centre stretches both
 * ways. Resize fits the parts into an outer box. SetPos places them edge to edge around a point,
 * using the centre's current size, then shifts all nine so the outer box is centred there.
 * SetSizePix runs the two in that order, because SetPos reads the centre size that Resize sets.
 * The parts sit in a row-major array, and callers outside reach them through row*10+column codes.
 */
#include "widgets/tile_map_9.h"

#include <cmath>

#include "widgets/sprite.h"

namespace GAME {
namespace {

// Quad sizes and positions are truncated to whole pixels, so the layouts below work in integers.
int W(const JSPRITE* s) { return static_cast<int>(s->QuadWidth()); }
int H(const JSPRITE* s) { return static_cast<int>(s->QuadHeight()); }
int X(const JSPRITE* s) { return static_cast<int>(s->pos.x); }
int Y(const JSPRITE* s) { return static_cast<int>(s->pos.y); }

void Place(JSPRITE* s, float x, float y) {
    s->pos.x = x;
    s->pos.y = y;
}

// A stretched part: new quad size, hot spot back to its centre, repeating texels.
void Stretch(JSPRITE* s, int w, int h) {
    s->SetSizePix(w, h);
    s->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
    s->StreckenTexelz();
}

}  // namespace

JTILE_MAP_9::JTILE_MAP_9(const char* lt, const char* t, const char* rt, const char* l, const char* c,
                         const char* r, const char* lb, const char* b, const char* rb) {
    const char* names[9] = {lt, t, rt, l, c, r, lb, b, rb};
    // Each of the nine sprites is created here and owned by the frame; the destructor deletes them
    // and nulls the slots.
    for (int i = 0; i < 9; ++i) parts[i] = new JSPRITE(names[i], 0);
    pos = JST::fPOINT(0.0f, 0.0f);
    angle = 0.0f;
    scale = JST::fPOINT(1.0f, 1.0f);
}

JTILE_MAP_9::~JTILE_MAP_9() {
    for (JSPRITE*& p : parts) {
        delete p;
        p = nullptr;
    }
}

// Code 22 gives row 2, column 2, index 4, the centre; 33 gives index 8. Codes such as 10, 34 or
// any negative value fail the range check and give null.
JSPRITE* JTILE_MAP_9::Part(int code) const {
    const int row = code / 10;
    const int col = code % 10;
    if (row < 1 || row > 3 || col < 1 || col > 3) return nullptr;
    return parts[(row - 1) * 3 + (col - 1)];
}

int JTILE_MAP_9::Render(int) {
    // Bottom row first, then the top row, then the middle row with the centre. A part whose
    // texture is 0 is skipped but keeps its place in the layout.
    static const int order[9] = {LB, B, RB, LT, T, RT, L, C, R};
    for (int i : order)
        if (parts[i]->GetTexture() != 0) parts[i]->Render(0);
    return 0;
}

// The left-top corner is never moved here. Left and top only enter the inner size and the centre's
// place, and the other corners line up with it and with the right-bottom corner.
void JTILE_MAP_9::Resize(int left, int top, int right, int bottom) {
    JSPRITE* lt = parts[LT];
    JSPRITE* rt = parts[RT];
    JSPRITE* lb = parts[LB];
    JSPRITE* rb = parts[RB];

    // 1. Corners.
    Place(rb, std::trunc(static_cast<float>(right) - rb->QuadWidth() / 2.0f),
          std::trunc(static_cast<float>(bottom) - rb->QuadHeight() / 2.0f));
    // The right-bottom corner's centre sits half its size inside (right, bottom): right 200 with a
    // 20 px corner gives x 190.
    Place(rt, rb->pos.x, lt->pos.y);
    Place(lb, lt->pos.x, rb->pos.y);

    // 2. Inner size; a box smaller than its corners gives 0, never a
    // negative quad.
    int innerW = static_cast<int>(static_cast<float>(right) - rt->QuadWidth() -
                                  (static_cast<float>(left) + lt->QuadWidth()));
    int innerH = static_cast<int>(static_cast<float>(bottom) - lb->QuadHeight() -
                                  (static_cast<float>(top) + lt->QuadHeight()));
    // With left 0, right 200 and 20 px corners, innerW = 200 - 20 - (0 + 20) = 160; the cast
    // truncates before the clamp.
    if (innerW < 0) innerW = 0;
    if (innerH < 0) innerH = 0;

    // 3. Centre.
    JSPRITE* c = parts[C];
    // The centre gets the inner size and sits at its midpoint, (200 - 20 + 0 + 20) / 2 = 100 in
    // that example.
    Stretch(c, innerW, innerH);
    Place(c, (static_cast<float>(right) - rt->QuadWidth() + static_cast<float>(left) + lt->QuadWidth()) / 2.0f,
          (static_cast<float>(bottom) - lb->QuadHeight() + static_cast<float>(top) + lt->QuadHeight()) / 2.0f);

    // 4. Edges.
    Stretch(parts[T], innerW, H(parts[T]));
    Stretch(parts[B], innerW, H(parts[B]));
    Stretch(parts[L], W(parts[L]), innerH);
    Stretch(parts[R], W(parts[R]), innerH);
    // The edges take the frame's own pos, not the centre part's new place, for their centred axis;
    // their other coordinate comes from the corners.
    Place(parts[T], pos.x, lt->pos.y);
    Place(parts[B], pos.x, lb->pos.y);
    Place(parts[L], lt->pos.x, pos.y);
    Place(parts[R], rb->pos.x, pos.y);

    // 5. Keep the neighbouring texels at the images' edges from bleeding in.
    for (int i = 0; i < 9; ++i)
        if (i != C) parts[i]->CompressTexture();
}

// The halves are integer divisions, so an odd size loses half a pixel.
void JTILE_MAP_9::SetPos(int x, int y) {
    pos.x = static_cast<float>(x);
    pos.y = static_cast<float>(y);
    JSPRITE* c = parts[C];
    JSPRITE* lt = parts[LT];
    JSPRITE* rt = parts[RT];
    JSPRITE* lb = parts[LB];
    const int cw2 = W(c) / 2;
    const int ch2 = H(c) / 2;

    Place(c, static_cast<float>(x), static_cast<float>(y));
    // Example: centre 160 wide, left corners 20 and right corners 30 wide, x 300: ltX = 300 - (10
    // + 80) = 210, rtX = 300 + 80 + 15 = 395.
    const int ltX = x - (W(lt) / 2 + cw2);
    const int ltY = y - (H(lt) / 2 + ch2);
    const int rtX = x + cw2 + W(rt) / 2;
    const int bottomY = y + ch2 + H(lb) / 2;
    Place(lt, static_cast<float>(ltX), static_cast<float>(ltY));
    Place(parts[T], static_cast<float>(x), static_cast<float>(ltY));
    Place(rt, static_cast<float>(rtX), static_cast<float>(ltY));
    Place(parts[L], static_cast<float>(ltX), static_cast<float>(y));
    Place(parts[R], static_cast<float>(rtX), static_cast<float>(y));
    Place(lb, static_cast<float>(ltX), static_cast<float>(bottomY));
    Place(parts[B], static_cast<float>(x), static_cast<float>(bottomY));
    Place(parts[RB], static_cast<float>(rtX), static_cast<float>(bottomY));

    // Centre the outer box on (x, y), whatever the corner sizes.
    JSPRITE* rb = parts[RB];
    // In that example the box runs from 200 to 410, its midpoint is 305, and every part moves by
    // dx = -5.
    const int boxLeft = X(lt) - W(lt) / 2;
    const int boxRight = X(rb) + W(rb) / 2;
    const int boxTop = Y(lt) - H(lt) / 2;
    const int boxBottom = Y(rb) + H(rb) / 2;
    const int dx = x - (boxLeft + boxRight) / 2;
    const int dy = y - (boxTop + boxBottom) / 2;
    for (JSPRITE* p : parts) {
        p->pos.x += static_cast<float>(dx);
        p->pos.y += static_cast<float>(dy);
    }
}

// The box is never narrower or lower than the left-top and right-bottom corners together.
void JTILE_MAP_9::SetSizePix(int w, int h) {
    JSPRITE* lt = parts[LT];
    JSPRITE* rb = parts[RB];
    const int minW = W(lt) + W(rb);
    const int minH = H(lt) + H(rb);
    if (w < minW) w = minW;
    if (h < minH) h = minH;
    // The box starts at the left-top corner's position minus its hot spot.
    const int left = static_cast<int>(lt->pos.x) - lt->hotSpot.x;
    const int top = static_cast<int>(lt->pos.y) - lt->hotSpot.y;
    Resize(left, top, left + w, top + h);
    SetPos(static_cast<int>(pos.x), static_cast<int>(pos.y));
}

void JTILE_MAP_9::ResizePix(int dw, int dh) {
    JSPRITE* lt = parts[LT];
    JSPRITE* rb = parts[RB];
    // The current outer size, from the left-top corner's left edge to the right-bottom corner's
    // right edge; SetSizePix applies the minimum after the change.
    const int boxW = (X(rb) + W(rb) / 2) - (X(lt) - W(lt) / 2);
    const int boxH = (Y(rb) + H(rb) / 2) - (Y(lt) - H(lt) / 2);
    SetSizePix(boxW + dw, boxH + dh);
}

void JTILE_MAP_9::DisableSprite(int code) {
    // An out-of-range code gives null from Part, and nothing happens.
    if (JSPRITE* p = Part(code)) p->Release();
}

void JTILE_MAP_9::SetColor(int argb) {
    // Stored in color as well as passed to all nine parts.
    color = argb;
    for (JSPRITE* p : parts) p->SetColor(argb);
}

}  // namespace GAME
