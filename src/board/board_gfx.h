#pragma once
// The renderer the board draws with: the game object's, null before the game
// object has one.
#include "engine/engine_globals.h"
#include "engine/game.h"

namespace GAME {

inline VUZ::JINGFX* Gfx() { return Game ? Game->GetGfx() : nullptr; }

}  // namespace GAME
