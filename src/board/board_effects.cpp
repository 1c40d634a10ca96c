/*
 * Implements the short-lived board effects and the board's factories for them. Each Update
 * advances by the game's frame time, which is 0 when there is no game object, and returns -1 once
 * the effect has run out; Render then draws it. eCreateGlue, run for each connection, bursts the
 * glue particles and adds a floating score text and a sparkle to the effect list through eAdd.
 */
#include "board/board_effects.h"

#include <cmath>

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "widgets/font.h"
#include "widgets/particles.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

float FrameTime() { return Game ? Game->GetDt() : 0.0f; }

void Aniso(bool on) {
    if (Game && Game->GetGfx()) Game->GetGfx()->SetAnisotropic(on);
}

}  // namespace

// --- Floating text ---------------------------------------------------------------

PUZZLE_EXPENSE::PUZZLE_EXPENSE(VUZ::JFONT* f, float l, const char* t, int x, int y)
    : font(f), life(l), text(t ? t : "") {
    pos = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
}

int64_t PUZZLE_EXPENSE::Update() {
    if (life <= 0.0f) return -1;
    const float dt = FrameTime();
    life -= dt;
    // phase gains pi/2 per second, so over the one-second life that eCreateExpense gives, the size
    // 2 sin(phase) + 1 goes from 1 to 3.
    phase += dt * 3.14159265f / 2.0f;
    colour.a -= dt / 2.0f;
    return 0;
}

void PUZZLE_EXPENSE::Render() {
    if (!font) return;
    font->SetSize(2.0f * std::sin(phase) + 1.0f);
    font->align = 0;
    Aniso(true);
    font->Render(static_cast<int>(pos.x), static_cast<int>(pos.y), text.c_str());
    Aniso(false);
    // The font is shared, so its size is set back to 1 after drawing.
    font->SetSize(1.0f);
}

// --- Sparkle -------------------------------------------------------------------------

PARTICLE_BULLET::PARTICLE_BULLET(VUZ::PARTIC* t, JSPRITE* s, JST::iPOINT f, JST::iPOINT target)
    : trail(t), sprite(s), from(f), to(target) {
    boxRight = PUZZLE_PIECES_SYSTEM::ScreenW() + 1000;
    // Only the bottom edge matters in practice. The sparkle ends on the first update where it is
    // above the target's y, which is above y 1 for the score panel target.
    boxBottom = target.y;
    pos = JST::fPOINT(static_cast<float>(f.x), static_cast<float>(f.y));
}

int64_t PARTICLE_BULLET::Update() {
    const float dt = FrameTime();
    trailTimer += dt;
    if (pos.x > static_cast<float>(boxLeft) && pos.x < static_cast<float>(boxRight) &&
        pos.y > static_cast<float>(boxTop) && pos.y < static_cast<float>(boxBottom))
        return -1;
    // Steps of 2 dt (to - from) cover the full distance in half a second. The end test runs before
    // the step, so the frame that crosses the line is still drawn.
    pos.x += 2.0f * dt * static_cast<float>(to.x - from.x);
    pos.y += 2.0f * dt * static_cast<float>(to.y - from.y);
    // Gives at most one trail shot of 5 particles per update, and none until more than 0.01 s has
    // built up since the last.
    if (trailTimer > 0.01f) {
        if (trail) trail->ShootAt(5, static_cast<int>(pos.x), static_cast<int>(pos.y));
        trailTimer = 0.0f;
    }
    return 0;
}

void PARTICLE_BULLET::Render() {
    if (sprite) sprite->Render(pos.x, pos.y);
}

// --- Bonus -----------------------------------------------------------------------------

BONUS::BONUS(float l, JSPRITE* s, int x, int y) : life(l), fullLife(l), sprite(s) {
    pos = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
}

int64_t BONUS::Update() {
    if (life < 0.0f) return -1;
    const float dt = FrameTime();
    life -= dt;
    // Alpha is the share of life left; a zero full life gives 0.
    colour.a = fullLife > 0.0f ? life / fullLife : 0.0f;
    pos.y -= 120.0f * dt;
    return 0;
}

void BONUS::Render() {
    if (!sprite) return;
    sprite->SetColor(static_cast<int>(static_cast<unsigned long>(colour)));
    sprite->Render(pos.x, pos.y);
}

// --- The board's factories -------------------------------------------------------------

PUZZLE_EXPENSE* PUZZLE_PIECES_SYSTEM::eCreateExpense(const char* text, int x, int y) {
    return new PUZZLE_EXPENSE(boardShared.expenseFont, 1.0f, text, x, y);
}

PARTICLE_BULLET* PUZZLE_PIECES_SYSTEM::eCreateBulletPartic(int x, int y) {
    return new PARTICLE_BULLET(ePartBullet, sparkSprite, JST::iPOINT(x, y), JST::iPOINT(ScreenCentre().x, 1));
}

BONUS* PUZZLE_PIECES_SYSTEM::eCreateBonus(int x, int y) { return new BONUS(2.0f, bonusSprite, x, y); }

void PUZZLE_PIECES_SYSTEM::eCreateGlue(int x, int y, const char* text) {
    if (partGlue) partGlue->ShootAt(300, x, y);
    eAdd(eCreateExpense(text, x, y));
    eAdd(eCreateBulletPartic(x, y));
}

}  // namespace GAME
