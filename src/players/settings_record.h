#pragma once
// Helpers around the player's settings and statistics record.
#include <string>

#include "players/player_profile.h"

namespace GAME {

// The record's built-in values for a new player: the running screen-mode code
// and full-screen flag as given, the game's own cursor, help pop-ups on, both
// volumes 0.3, a white play area; every other byte zero.
void FillDefaultSettings(PUZZLE_PLAYER_PROFILE& record, int screenCode, bool full);

// Brings volumes read from a file into 0..1: a value that is not finite takes
// 0.3, one outside 0..1 is clamped. True when anything changed.
bool NormaliseVolumes(PUZZLE_PLAYER_PROFILE& record);

// The record printed to standard output, as every save shows it.
void DebugSettings(const PUZZLE_PLAYER_PROFILE& record);

// The `Name` slot as text: up to its first zero byte, at most its 20 bytes.
std::string NameSlotText(const PUZZLE_PLAYER_PROFILE& record);

}  // namespace GAME
