#include "widgets/slider_geometry.h"

#include "engine/renderer.h"
#include "widgets/sprite.h"

namespace VUZ::sliders {

JST::fPOINT ImageSize(const JSPRITE& sprite) {
    int w = -1;
    int h = -1;
    if (sprite.renderer) {
        w = sprite.renderer->GetTextureW(sprite.GetTexture());
        h = sprite.renderer->GetTextureH(sprite.GetTexture());
    }
    if (w < 0 || h < 0) {
        w = sprite.imageSize.x;
        h = sprite.imageSize.y;
    }
    return JST::fPOINT(static_cast<float>(w), static_cast<float>(h));
}

float StepPosition(float value, float min, float max) {
    if (max - min == 0.0f) return 0.0f;
    return 100.0f / (max - min) * (value - min);
}

float DragPosition(float offset, float travel) {
    if (!(travel > 0.0f)) return 0.0f;
    return offset / (travel / 100.0f);
}

}  // namespace VUZ::sliders
