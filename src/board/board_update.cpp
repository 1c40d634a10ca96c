// The board's step of one play frame and the effects it runs.
#include <cstddef>

#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"

namespace GAME {

// State 2 only moves to 3, so the cut runs one frame later. State 3 cuts the picture, moves to 4
// and lays out the screen; only state 4 plays.
int PUZZLE_PIECES_SYSTEM::Update(int, float) {
    switch (state) {
        case 2:
            state = 3;
            return kNothing;
        case 3:
            Narezator();
            state = 4;
            Reset(0);
            return kNothing;
        case 4:
            break;
        default:
            return kNothing;
    }

    // A notice result of 0 holds the frame, 1 closes the notice, and -1 closes it and leaves. Any
    // other value falls through to play.
    const int notice = NoticeUpdate();
    if (notice == 0) return kNothing;
    if (notice == 1) {
        NoticeClose();
        return kNothing;
    }
    if (notice == -1) {
        NoticeClose();
        return kLeave;
    }

    const float dt = Game ? Game->GetDt() : 0.0f;
    // Both timers grow by the frame time; regTa becomes the play time that RecordWin records.
    regTa += dt;
    regT += dt;

    ScoreCounterUpdate();
    Routin();
    UpdateEffects();
    if (selecting) CheckTheSelection();

    // On the first frame with winWave at -2 the dialog opens and kWinDialogOpened is returned;
    // later frames run the dialog until it returns -1.
    if (winWave == -2) {
        if (!winDialogOpened) {
            LevelWin();
            return kWinDialogOpened;
        }
        if (WinDialogUpdate() == -1) return kLeave;
    } else {
        const int p = PocketUpdate();
        // Using the pocket sets regGVN, which RecordWin reports as pocket use, and clears the
        // hints and selection.
        if (p == 1) {
            regGVN = true;
            HelpOff();
            ResetAllocation();
            selecting = false;
            return kNothing;
        }
        if (p == -2) return kNothing;
        const int r = PlayerActivity();
        // Only these four results are passed on; any other result falls through to the solved
        // check.
        if (r == kMagnifierOff || r == kLitleFrameClosed || r == kHintEnded || r == kHelpPending) return r;
    }
    return Solved() ? kSolved : kNothing;
}

void PUZZLE_PIECES_SYSTEM::UpdateEffects() {
    // The index advances only when the effect is kept, because erasing shifts the next effect into
    // slot i. destroy runs before the slot is erased.
    for (size_t i = 0; i < effects.size();) {
        if (effects[i].effect->Update() == -1) {
            effects[i].destroy(effects[i].effect);
            effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void PUZZLE_PIECES_SYSTEM::RenderEffects() {
    for (EFFECT_SLOT& e : effects) e.effect->Render();
}

}  // namespace GAME
