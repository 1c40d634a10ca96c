#include "widgets/sprite_engine.h"

// Filled in once the game object is available.
namespace widgets {

VUZ::JINGFX* Renderer() { return nullptr; }
VUZ::ST_INPUT* Input() { return nullptr; }
float FrameTime() { return 0.0f; }
int RandomInt(int lo, int) { return lo; }
float RandomFloat(float lo, float) { return lo; }

}  // namespace widgets
