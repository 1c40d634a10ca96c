#pragma once
#include "platform/threading.h"

namespace VUZ {
class ST_GAME;
class JINGFX;
class ST_INPUT;

// The game object, set when GetGame() makes it.
extern ST_GAME* JGAMENAME;
}  // namespace VUZ

// Process-wide pointers to the game object, its renderer and its input state;
// set when the game object is made, null before.
extern VUZ::ST_GAME* Game;
extern VUZ::JINGFX* vuz;
extern VUZ::ST_INPUT* INPUTNAME;

// The one critical section shared by the main loop's loading pass and the
// loader thread.
extern platform::CriticalSection cs;
