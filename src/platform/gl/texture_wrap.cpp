#include "platform/gl/texture_wrap.h"

namespace platform {

namespace {

// Coordinates a hair outside 0..1 (rounding of a full-image quad) still count
// as inside.
constexpr float kSlack = 1.0f / 4096.0f;

bool Outside(const float c[4]) {
    for (int i = 0; i < 4; ++i)
        if (!(c[i] >= -kSlack && c[i] <= 1.0f + kSlack)) return true;
    return false;
}

}  // namespace

TextureWrap WrapForCoordinates(const float u[4], const float v[4]) {
    TextureWrap w;
    w.s = Outside(u);
    w.t = Outside(v);
    return w;
}

}  // namespace platform
