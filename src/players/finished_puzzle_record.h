#pragma once
// The record of one finished puzzle: filled by the board at a win for the
// level-complete dialog, and by the controller from the finished-puzzle file
// for the score board. The object that shows a record owns it.
#include <cstdint>

#include "players/player_profile.h"

namespace GAME {

struct REG {
    int32_t Day = 0, Month = 0, Year = 0;  // local date of the win
    int32_t Hours = 0, Minutes = 0, Seconds = 0;  // play time
    int32_t Pieces = 0;
    int32_t Score = 0;
    int32_t SpeedSum = 0;   // sum of the connection time factors
    int32_t Hints = 0;
    int32_t Rotation = 0;   // 0 or 1
    int32_t WonLevels[TROPHY_COUNT] = {0, 0, 0, 0, 0, 0, 0};  // levels reached by this win
};

static_assert(sizeof(REG) == 18 * 4, "18 int32 values");

}  // namespace GAME
