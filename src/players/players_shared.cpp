/*
 * Defines the shared record, all null until the loader fills it, and a sound helper that skips a
 * null sound.
 */
#include "players/players_shared.h"

#include "engine/sound.h"

namespace GAME {

PLAYERS_SHARED playersShared;

void PlayPlayersSound(VUZ::ST_A* sound) {
    if (sound) sound->Render(0);
}

}  // namespace GAME
