// The board's animation step, once per play frame.
#include <algorithm>

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "widgets/particles.h"
#include "widgets/sprite.h"

namespace GAME {

// Advances the board by one frame: it updates and unhighlights each piece, nudges resting pieces
// back inside the play area or pocket, and fires hint particles. It then steps the group-drop,
// glow, border-wave, win-wave and hint timers.
void PUZZLE_PIECES_SYSTEM::Routin() {
    const float dt = Game ? Game->GetDt() : 0.0f;
    if (held != 0) {
        heldTime += dt;
    } else {
        heldTime = 0.0f;
    }
    // For example, Min = 500 gives a period of 1.5 in dt's units between hint particle bursts.
    const float period = static_cast<float>(Min) * 0.003f;
    const bool shootHint = hintOn && hintTimer >= period;
    const JST::iPOINT pocketSize = PocketSize();
    const JST::fPOINT shift = PocketShift();
    bool landed = false;

    for (int i = 0; i < static_cast<int>(drawOrder.size()); ++i) {
        PUZZLE_PIECES* p = drawOrder[static_cast<size_t>(i)];
        if (!p) continue;
        p->Update(borderOnly);
        p->highlight = false;
        // Only resting pieces are pushed, with no lift and no velocity, by 1000·dt per axis each
        // frame. A dragged or flying piece is left alone.
        if (p->lift == 0.0f && p->velocity.x == 0 && p->velocity.y == 0) {
            // Slide back into the play area until half a cell width inside.
            const int h = p->cellSize.x / 2;
            const float step = 1000.0f * dt;
            float x = 0.0f, y = 0.0f;
            p->GetPos(&x, &y);
            if (x > static_cast<float>(playArea.right - h)) PieceMove(i, -step, 0.0f);
            if (x < static_cast<float>(playArea.left + h)) PieceMove(i, step, 0.0f);
            if (y < static_cast<float>(playArea.top + h)) PieceMove(i, 0.0f, step);
            if (y > static_cast<float>(playArea.bottom - h)) PieceMove(i, 0.0f, -step);
            // Pocket pieces are also kept within the pocket size less cellSize/1.2, about 53 for a
            // 64 cell.
            if (p->BK) {
                p->GetPos(&x, &y);
                if (x > pocketSize.x - p->cellSize.x / 1.2) PieceMove(i, -step, 0.0f);
                if (y > pocketSize.y - p->cellSize.y / 1.2) PieceMove(i, 0.0f, -step);
            }
        }
        if (dropGroup > 0 && p->nstr == dropGroup && p->lift == 0.0f) landed = true;
        if (shootHint && partHelp && IsHintPiece(p)) {
            // The burst radius is 0.7 of the smaller cell side.
            const int r = std::min(static_cast<int>(0.7 * p->cellSize.x), static_cast<int>(0.7 * p->cellSize.y));
            partHelp->SetZone(0, 0, r);
            float x = 0.0f, y = 0.0f;
            p->GetPos(&x, &y);
            // Pocket coordinates are shifted into screen coordinates.
            if (p->BK) {
                x += shift.x;
                y += shift.y;
            }
            partHelp->ShootAt(1, static_cast<int>(x), static_cast<int>(y));
        }
    }

    if (landed) {
        SwapStrUp(dropGroup, false);
        dropGroup = -1;
    }

    if (FrameComplete() && !grid.empty()) BorderToCenter();

    // The glow phase runs from 0 to pi at a rate of pi per unit of dt, then the glowing group is
    // cleared.
    if (glowPhase > 3.14159265f) {
        glowPhase = 0.0f;
        glowGroup = -1;
    }
    if (glowGroup > 0) glowPhase += dt * 3.14159265f;

    // The border wave advances one piece every borderStep and ends as -2 after the last border
    // piece.
    if (borderWave >= 0 && borderTimer > borderStep) {
        borderTimer = 0.0f;
        ++borderWave;
        if (borderWave >= static_cast<int>(borderPieces.size())) borderWave = -2;
    }
    if (borderWave >= 0) borderTimer += dt;

    // Every 0.3, the win wave jumps to a random piece index while winGlows lasts, and then ends as
    // -2.
    if (winWave >= 0 && winTimer > 0.3f) {
        winTimer = 0.0f;
        if (winGlows >= 1) {
            --winGlows;
            const int n = cols * rows;
            winWave = Game && n > 0 ? Game->Rand(0, n - 1) : 0;
        } else {
            winWave = -2;
        }
    }
    if (winWave >= 0) winTimer += dt;

    // The reset comes after the loop has read shootHint, so particles fire on the frame the period
    // is reached.
    if (hintTimer >= period) hintTimer = 0.0f;
    hintTimer += dt;

    if (sparkSprite) sparkSprite->angle += 6.0f * dt;
}

}  // namespace GAME
