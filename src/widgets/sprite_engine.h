#pragma once
#include "engine/points.h"

namespace VUZ {
class JINGFX;
class ST_INPUT;
}  // namespace VUZ

// How the sprite family reaches the engine's game object.
namespace widgets {

// The game object's renderer, or null before the game object exists.
VUZ::JINGFX* Renderer();
// The game object's input state, or null.
VUZ::ST_INPUT* Input();
// The frame timer's step in seconds (0 without a game object).
float FrameTime();
// An integer in lo..hi from the game's random generator (lo without one).
int RandomInt(int lo, int hi);
// A float in lo..hi from the game's random generator (lo without one).
float RandomFloat(float lo, float hi);
// The centre of the design area (half the current resolution).
JST::iPOINT ScreenCentre();
// The desktop size.
JST::iPOINT DesktopSize();

}  // namespace widgets
