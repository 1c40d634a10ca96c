#pragma once
// A w x h quad at the origin for renderer tests.
#include "engine/quad.h"

namespace testsupport {

// Corners top-left, bottom-left, bottom-right, top-right with the whole
// texture mapped onto it; layer 50.
inline VUZ::VUZ4 RectQuad(float w, float h, unsigned long tex = 0,
                          VUZ::JENUM::BLEND_MODE blend = VUZ::JENUM::BLEND_ALPHA, unsigned long col = 0xFFFFFFFF) {
    VUZ::VUZ4 q;
    q.v[0] = {0, 0, 0, 0};
    q.v[1] = {0, h, 0, 1};
    q.v[2] = {w, h, 1, 1};
    q.v[3] = {w, 0, 1, 0};
    q.tex = tex;
    q.blend = blend;
    q.layer = 50;
    q.col = col;
    return q;
}

}  // namespace testsupport
