/*
 * Defines the one shared board object and two sound helpers that do nothing when given a null
 * sound; the three particle pointers start null.
 */
#include "board/board_shared.h"

#include "engine/sound.h"

namespace GAME {

BOARD_SHARED boardShared;

void PlaySound(VUZ::ST_A* sound) {
    if (sound) sound->Render(0);
}

void StopSound(VUZ::ST_A* sound) {
    if (sound) sound->Stop();
}

}  // namespace GAME

VUZ::PARTIC_CIRCLE* partHelp = nullptr;
VUZ::PARTIC_CIRCLE* partGlue = nullptr;
VUZ::PARTIC* ePartBullet = nullptr;
