/*
 * Animates the displayed score. SetScore sets a speed that closes the gap to the new target in two
 * seconds, Update moves shown toward it by speed times the frame time, and Render prints shown
 * truncated to an integer.
 */
#include "board/puzzle_score.h"

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "widgets/font.h"

namespace GAME {

PUZZLE_SCORE::PUZZLE_SCORE(VUZ::JFONT* f) : font(f) {}

void PUZZLE_SCORE::SetScore(int score) {
    if (score <= 0) return;
    speed = (static_cast<float>(score) - shown) / 2.0f;
    target = score;
}

void PUZZLE_SCORE::Update() {
    const float t = static_cast<float>(target);
    // Passing the target, or being given a lower target, snaps shown to the target at once.
    if (shown > t) {
        shown = t;
    } else if (shown != t) {
        shown += speed * (Game ? Game->GetDt() : 0.0f);
    }
}

void PUZZLE_SCORE::Render(int x, int y) {
    if (!font) return;
    font->align = 0;
    font->Render(x, y, chTEXT_PUZZLE_SCORE_UP, static_cast<int>(shown));
}

}  // namespace GAME
