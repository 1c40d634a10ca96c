#pragma once
// What the cut's source files share; not for the rest of the game.
#include <cstdint>

namespace VUZ {
class JINGFX;
}  // namespace VUZ

namespace GAME::cut {

// The renderer given, or the game object's when none is.
VUZ::JINGFX* OrGameGfx(VUZ::JINGFX* gfx);

inline void SetAlpha(uint32_t& px, uint32_t a) { px = (px & 0x00FFFFFFu) | (a << 24); }

}  // namespace GAME::cut
