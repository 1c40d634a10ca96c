/*
 * Reads the engine's global Game object, and each accessor returns a neutral value (null, 0, lo or
 * the origin) while Game is null.
 */
#include "widgets/sprite_engine.h"

#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/random.h"

namespace widgets {

VUZ::JINGFX* Renderer() { return Game ? Game->GetGfx() : nullptr; }

VUZ::ST_INPUT* Input() { return Game ? Game->GetInput() : nullptr; }

float FrameTime() { return Game ? Game->GetDt() : 0.0f; }

int RandomInt(int lo, int hi) {
    VUZ::ST_RANDOM* r = Game ? Game->GetRandom() : nullptr;
    // Without a random generator the range collapses to its low end.
    return r ? r->GetRandomI(lo, hi, 0) : lo;
}

float RandomFloat(float lo, float hi) {
    VUZ::ST_RANDOM* r = Game ? Game->GetRandom() : nullptr;
    return r ? r->GetRandomF(lo, hi, 0) : lo;
}

JST::iPOINT ScreenCentre() { return Game ? Game->centre : JST::iPOINT(0, 0); }

JST::iPOINT DesktopSize() { return Game ? Game->desktop : JST::iPOINT(0, 0); }

}  // namespace widgets
