/*
 * Defines the process-wide game pointers, all null at start, and the shared critical section.
 */
#include "engine/engine_globals.h"

namespace VUZ {
ST_GAME* JGAMENAME = nullptr;
}

VUZ::ST_GAME* Game = nullptr;
VUZ::JINGFX* vuz = nullptr;
VUZ::ST_INPUT* INPUTNAME = nullptr;
platform::CriticalSection cs;
