/*
 * Drives one puzzle piece through its life. InitPiece places its sprite at the fly-in start and
 * sets a speed toward the scatter point. Each frame, Update steps the lift, any running quarter
 * turn, the border-mode fade and the slide, and the Render functions draw the piece, its glow and
 * its shadow. Position, destination, pivot and turn start are kept in step: Move shifts them all,
 * ChangeRot starts a turn that Rotation advances until it lands, and SetPos or SetDestPoint
 * restart the slide. The outline list is turned a quarter turn at a time to match the sprite.
 */
#include "board/puzzle_piece.h"

#include <cmath>
#include <cstdio>

#include "engine/color_rgba.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

// A quarter turn in radians, rounded. Rotation ends the turn once the angle reaches 1.570796.
constexpr double kQuarter = 1.5708;

// Without a Game the frame time is 0, so Update changes nothing that scales with dt.
float FrameDt() { return Game ? Game->GetDt() : 0.0f; }

unsigned long Colour(float r, float g, float b, float a) {
    return static_cast<unsigned long>(VUZ::JINCOLORRGBA(r, g, b, a));
}

void SetColour(JSPRITE* s, unsigned long argb) { s->SetColor(static_cast<int>(static_cast<unsigned int>(argb))); }

}  // namespace

PUZZLE_PIECES::~PUZZLE_PIECES() {
    delete sprite;
    GAMETOOLS::FreeCutVector(shape);
}

// The old list is freed unless it is the same anchor, so passing the current list again keeps it
// alive.
void PUZZLE_PIECES::SetPoints(VUZ::JINCUTVECTOR* anchor) {
    if (shape && shape != anchor) GAMETOOLS::FreeCutVector(shape);
    shape = anchor;
}

void PUZZLE_PIECES::InitPiece(PIECE_OPT opt) { InitPiece(opt, Game ? Game->GetRandom() : nullptr); }

void PUZZLE_PIECES::InitPiece(PIECE_OPT opt, VUZ::ST_RANDOM* random) {
    // The sprite takes its size from the renderer's last texture size: lock the
    // texture once so that size is this texture's whatever ran before.
    if (VUZ::JINGFX* gfx = Game ? Game->GetGfx() : nullptr) {
        if (gfx->TextureLock(opt.texture)) gfx->TextureUnlock(opt.texture);
    }
    delete sprite;
    sprite = new JSPRITE(opt.texture);
    sprite->pos = JST::fPOINT(static_cast<float>(opt.flyFrom.x), static_cast<float>(opt.flyFrom.y));
    dest = opt.dest;

    // velocity is the distance times f per second, so the fly-in takes 1/f seconds, from 1.25 to
    // 2. Example: 1000 pixels at f 0.5 gives 500 pixels per second for two seconds.
    const float f = random ? random->GetRandomF(0.5f, 0.8f) : 0.5f;
    velocity = JST::iPOINT(static_cast<int>((dest.x - opt.flyFrom.x) * f),
                           static_cast<int>((dest.y - opt.flyFrom.y) * f));

    row = opt.gridPos.y;
    col = opt.gridPos.x;
    cellSize = opt.cellSize;
    border = opt.border;
    trt = opt.trt;
    nstr = 0;
    selected = false;
    highlight = false;
    BK = 0;
    lift = 0.0f;
    liftDir = 0;
    turnProgress = 0.0f;
    hint = false;
    pivotX = pivotY = 0.0f;
    locked = false;
    alpha = 1.0f;

    // The outline points after the anchor are turned by trt quarter turns about the centre,
    // matching the sprite angle. With trt 0 they are left as they are.
    const float a = static_cast<float>(trt) * 1.570796325f;
    sprite->angle = a;
    const float c = std::cos(a), s = std::sin(a);
    for (VUZ::JINCUTVECTOR* v = shape ? shape->next : nullptr; v; v = v->next) {
        const float x = v->x, y = v->y;
        v->x = x * c - y * s;
        v->y = x * s + y * c;
    }
}

void PUZZLE_PIECES::Update(bool fadeOut) { Update(fadeOut, FrameDt()); }

void PUZZLE_PIECES::Update(bool fadeOut, float dt) {
    // lift changes by 2 per second, so rising or falling takes half a second. It then stops at 1
    // or 0.
    if (liftDir == 1) {
        lift += 2.0f * dt;
        if (lift > 1.0f) {
            lift = 1.0f;
            liftDir = 0;
        }
    } else if (liftDir == -1) {
        lift -= 2.0f * dt;
        if (lift < 0.0f) {
            lift = 0.0f;
            liftDir = 0;
        }
    }

    // A turn starts at 0.001 from ChangeRot and gains 9 per second, so a quarter turn takes about
    // a ninth of a second.
    if (turnProgress > 0.0f) {
        turnProgress += 9.0f * dt;
        Rotation();
    }

    // Only loose non-border pieces fade: out over one second in border-only mode, back in
    // otherwise. Pieces in a group keep their alpha.
    if (!border && nstr == 0) alpha += fadeOut ? -dt : dt;
    if (alpha < 0.0f) alpha = 0.0f;
    if (alpha > 1.0f) alpha = 1.0f;

    if (!sprite) return;
    // An axis moves only while the truncated position is more than 5 pixels from d. When a step
    // crosses d, the position snaps to d. Within 5 pixels the speed is dropped and the position
    // stays put. Example: p 100, d 200, v 500, dt 0.25 give 225, which crosses d and snaps to 200.
    auto slide = [dt](float& p, int d, int& v) {
        const bool before = static_cast<float>(d) - p >= 0.0f;
        if (std::abs(d - static_cast<int>(p)) > 5) {
            p += static_cast<float>(v) * dt;
            const bool after = static_cast<float>(d) - p >= 0.0f;
            if (after != before) {
                p = static_cast<float>(d);
                v = 0;
            }
        } else {
            v = 0;
        }
    };
    slide(sprite->pos.x, dest.x, velocity.x);
    slide(sprite->pos.y, dest.y, velocity.y);
}

// own draws at the sprite position, otherwise at (x, y). A selected piece is tinted blue by
// lowering red and green to 0.55.
void PUZZLE_PIECES::RenderAt(bool own, float x, float y) {
    if (!sprite) return;
    sprite->SetBlendMode(VUZ::JENUM::BLEND_ALPHA);
    const float rg = selected ? 0.55f : 1.0f;
    SetColour(sprite, Colour(rg, rg, 1.0f, alpha));
    if (own) {
        sprite->Render(0);
    } else {
        sprite->Render(x, y);
    }
    // The glow is drawn only on fully opaque pieces. A hint pulses, while a highlight glows at
    // 0.2, except on a locked piece drawn in place.
    if (alpha == 1.0f) {
        if (hint) {
            // The clock as a float, the phase and the sine in double.
            const float t = Game ? static_cast<float>(Game->GetCurTime()) : 0.0f;
            // k runs between 0 and 2, so the glow alpha 0.4 * k swings from 0 to 0.8.
            RenderHelpAt(static_cast<float>(1.0 - std::sin(static_cast<double>(t) * 0.005)), own, x, y);
        } else if (highlight && (!own || !locked)) {
            RenderHelpAt(0.2f, own, x, y);
        }
    }
}

void PUZZLE_PIECES::Render() { RenderAt(true, 0.0f, 0.0f); }

void PUZZLE_PIECES::Render(float x, float y) { RenderAt(false, x, y); }

void PUZZLE_PIECES::RenderHelp(float k) { RenderHelpAt(k, true, 0.0f, 0.0f); }

// The glow goes where the piece was just drawn, also when that is not its own
// position (pieces in the pocket are drawn shifted).
void PUZZLE_PIECES::RenderHelpAt(float k, bool own, float x, float y) {
    if (!sprite) return;
    // The glow is an additive pass over the piece. The colour is reset to opaque white afterwards
    // for the next normal draw.
    sprite->SetBlendMode(VUZ::JENUM::BLEND_ADD_COLOR);
    SetColour(sprite, Colour(1.0f, 1.0f, 1.0f, 0.4f * k));
    if (own) {
        sprite->Render(0);
    } else {
        sprite->Render(x, y);
    }
    SetColour(sprite, 0xFFFFFFFFul);
}

// The shadow is shifted down-right, from 2 pixels at rest to 12 fully lifted. Its alpha is 0.8 at
// rest and 0.4 fully lifted. The sprite position is restored afterwards, and nothing is drawn
// unless the piece is fully opaque.
void PUZZLE_PIECES::RenderShadowAt(float x, float y) {
    if (!sprite || alpha != 1.0f) return;
    const JST::fPOINT saved = sprite->pos;
    const float off = 10.0f * lift + 2.0f;
    sprite->SetPos(static_cast<int>(x + off), static_cast<int>(y + off));
    sprite->SetBlendMode(VUZ::JENUM::BLEND_ALPHA);
    SetColour(sprite, Colour(0.0f, 0.0f, 0.0f, (1.0f - lift) * 0.4f + 0.4f));
    sprite->Render(0);
    SetColour(sprite, 0xFFFFFFFFul);
    sprite->pos = saved;
}

void PUZZLE_PIECES::RenderShadow() {
    if (sprite) RenderShadowAt(sprite->pos.x, sprite->pos.y);
}

void PUZZLE_PIECES::RenderShadow(float x, float y) { RenderShadowAt(x, y); }

// Every stored picture coordinate shifts, so a running slide or turn goes on relative to the moved
// piece. dest is truncated toward zero on each call.
void PUZZLE_PIECES::Move(float dx, float dy) {
    if (sprite) {
        sprite->pos.x += dx;
        sprite->pos.y += dy;
    }
    dest.x = static_cast<int>(static_cast<float>(dest.x) + dx);
    dest.y = static_cast<int>(static_cast<float>(dest.y) + dy);
    pivotX += dx;
    pivotY += dy;
    turnStartX += dx;
    turnStartY += dy;
}

// (x, y) becomes (-y, x): with y pointing down this is a clockwise quarter turn, the same as a
// sprite angle grown by a quarter.
void PUZZLE_PIECES::TurnOutlineQuarter() {
    for (VUZ::JINCUTVECTOR* v = shape ? shape->next : nullptr; v; v = v->next) {
        const float x = v->x;
        v->x = -v->y;
        v->y = x;
    }
}

void PUZZLE_PIECES::ChangeRot(float px, float py) {
    if (locked) return;
    pivotX = px;
    pivotY = py;
    turnProgress = 0.001f;
    if (sprite) {
        turnStartX = sprite->pos.x;
        turnStartY = sprite->pos.y;
    }
    // The outline takes its new orientation at once, while the sprite only catches up during
    // Rotation.
    TurnOutlineQuarter();
}

// While the angle is short of a quarter, the sprite is turned by that angle about the pivot. At
// the end trt advances modulo 4, and the final position is set exactly by the quarter-turn
// formula. dest follows the sprite so the slide does not pull it back. Example: start (110,100)
// about (100,100) ends at (100,110).
void PUZZLE_PIECES::Rotation() {
    if (turnProgress <= 0.0f || !sprite) return;
    // The angles are worked out in double and stored as floats.
    const float a = static_cast<float>(static_cast<double>(turnProgress) * kQuarter);
    if (a < 1.570796) {
        sprite->angle = static_cast<float>(a + trt * kQuarter);
        const float c = std::cos(a), s = std::sin(a);
        const float ox = turnStartX - pivotX, oy = turnStartY - pivotY;
        sprite->pos.x = pivotX + (ox * c - oy * s);
        sprite->pos.y = pivotY + (ox * s + oy * c);
        dest = JST::iPOINT(static_cast<int>(sprite->pos.x), static_cast<int>(sprite->pos.y));
        return;
    }
    trt = trt + 1 > 3 ? 0 : trt + 1;
    const double end = trt * kQuarter;
    sprite->angle = end >= 6.28319 ? 0.0f : static_cast<float>(end);
    sprite->pos.x = pivotX - (turnStartY - pivotY);
    sprite->pos.y = pivotY + (turnStartX - pivotX);
    dest = JST::iPOINT(static_cast<int>(sprite->pos.x), static_cast<int>(sprite->pos.y));
    turnProgress = 0.0f;
}

// The corners may come in any order. The inequalities are strict, so a centre on the frame's edge
// is outside.
bool PUZZLE_PIECES::PieceInFrame(int x1, int y1, int x2, int y2) const {
    if (alpha != 1.0f || !sprite) return false;
    const float l = static_cast<float>(x1 < x2 ? x1 : x2), r = static_cast<float>(x1 < x2 ? x2 : x1);
    const float t = static_cast<float>(y1 < y2 ? y1 : y2), b = static_cast<float>(y1 < y2 ? y2 : y1);
    const float x = sprite->pos.x, y = sprite->pos.y;
    return l < x && x < r && t < y && y < b;
}

void PUZZLE_PIECES::RotationPoint() {
    std::printf("rottata= %d\n", trt);
    for (int i = 0; i < trt; ++i) {
        std::printf("i= %d\n", i);
        TurnOutlineQuarter();
    }
}

void PUZZLE_PIECES::SetDestPoint(JST::iPOINT p) {
    dest = p;
    const float x = sprite ? sprite->pos.x : 0.0f, y = sprite ? sprite->pos.y : 0.0f;
    // velocity is the whole distance per second. Without a sprite the distance is measured from
    // (0, 0).
    velocity = JST::iPOINT(static_cast<int>(static_cast<float>(p.x) - x), static_cast<int>(static_cast<float>(p.y) - y));
}

void PUZZLE_PIECES::SetPos(int x, int y) {
    if (sprite) sprite->pos = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
    dest = JST::iPOINT(x, y);
    // Zero speed stops any slide in progress.
    velocity = JST::iPOINT(0, 0);
}

void PUZZLE_PIECES::GetPos(float* x, float* y) const {
    if (x) *x = sprite ? sprite->pos.x : 0.0f;
    if (y) *y = sprite ? sprite->pos.y : 0.0f;
}

void PUZZLE_PIECES::GetRestingPos(float* x, float* y) const {
    float px = 0.0f, py = 0.0f;
    GetPos(&px, &py);
    // The same test as the slide's: it moves while more than 5 pixels short.
    auto rest = [](float p, int d, int v) {
        return v != 0 && std::abs(d - static_cast<int>(p)) > 5 ? static_cast<float>(d) : p;
    };
    if (x) *x = sprite ? rest(px, dest.x, velocity.x) : px;
    if (y) *y = sprite ? rest(py, dest.y, velocity.y) : py;
}

// Coordinates are truncated toward zero; without a sprite they are 0.
int PUZZLE_PIECES::GetPosX() const { return sprite ? static_cast<int>(sprite->pos.x) : 0; }
int PUZZLE_PIECES::GetPosY() const { return sprite ? static_cast<int>(sprite->pos.y) : 0; }

}  // namespace GAME
