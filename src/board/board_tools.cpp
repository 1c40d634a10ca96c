// The tool toggles of the play panel: the picture frame, the magnifier, the
// little frame, border pieces only, and switching the hint off.
#include <cstdio>

#include "board/board_gfx.h"
#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "widgets/sprite.h"

namespace GAME {

// Each call flips the frame flag. The picture is set back to scale 1, tinted and centred again,
// and the new flag is returned.
bool PUZZLE_PIECES_SYSTEM::bShowFrame() {
    frame = !frame;
    PlaySound(frame ? boardShared.eToolOn : boardShared.eToolOff);
    if (pictureSprite) {
        pictureSprite->SetSize(1.0f, 1.0f);
        pictureSprite->SetColor(static_cast<int>(0xAAFFFFFFu));
        SetFrame();
    }
    return frame;
}

bool PUZZLE_PIECES_SYSTEM::SetMagnifer() {
    magnifier = !magnifier;
    if (magnifier) {
        // Only switching on takes the current screen texture for the magnifier.
        if (magnifierSprite && Gfx()) magnifierSprite->SetTexture(Gfx()->GetScreen());
        PlaySound(boardShared.eToolOn);
    } else {
        PlaySound(boardShared.eToolOff);
    }
    return magnifier;
}

bool PUZZLE_PIECES_SYSTEM::bShowLitleFrame() {
    fly = !fly;
    PlaySound(fly ? boardShared.eToolOn : boardShared.eToolOff);
    return fly;
}

bool PUZZLE_PIECES_SYSTEM::SetBorder() {
    // While borderWave is -2 the toggle is refused: no sound plays and the current value is
    // returned.
    if (borderWave == -2) return borderOnly;
    borderOnly = !borderOnly;
    PlaySound(borderOnly ? boardShared.eToolOn : boardShared.eToolOff);
    return borderOnly;
}

void PUZZLE_PIECES_SYSTEM::HelpOff() {
    // Clears the global flag and the hint mark on every listed piece.
    hintOn = false;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p) p->hint = false;
}

// Debug print of each piece's draw index and its nstr.
void PUZZLE_PIECES_SYSTEM::ShowElements() {
    std::printf("------------- nstr-------------\n");
    for (size_t i = 0; i < drawOrder.size(); ++i)
        if (drawOrder[i]) std::printf("%zu  %d\n", i, drawOrder[i]->nstr);
    std::printf("------------- nstr-------------\n");
}

}  // namespace GAME
