/*
 * Holds the arithmetic both slider classes share: converting between value, percent position and
 * knob offset, tracking whether the knob is being dragged, and stepping the value by one.
 */
#include "widgets/slider_geometry.h"

#include <iostream>

#include "engine/input_state.h"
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
    // A negative size, or no renderer at all, falls back to the size stored in the sprite when its
    // texture was loaded.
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

bool KnobHeld(ST_INPUT* input, const JST::fPOINT& knob, float radius, bool& dragging) {
    if (!input) {
        dragging = false;
        return false;
    }
    if (input->IsMouseNear(knob.x, knob.y, radius) && input->Lkm() == 1) dragging = true;
    // Once a drag has started, it continues while Lkm() is non-zero, even after the mouse leaves
    // the radius.
    if (!(dragging && input->Lkm() != 0)) {
        dragging = false;
        return false;
    }
    return true;
}

float ClampToTravel(float at, float start, float end) {
    if (at < start) return start;
    if (at > end) return end;
    return at;
}

float DragValue(float position, float min, float max) {
    const float value = min + (max - min) / 100.0f * position;
    return value > max ? max : value;
}

bool StepValue(float& value, float& position, int direction, float min, float max, bool trace) {
    const bool down = direction < 0;
    if (down ? !(value > min) : !(value < max)) return false;
    const char* sign = down ? "--" : "++";
    if (trace) std::cout << sign << "b v=" << position << " rv=" << value << std::endl;
    if (down) {
        value -= 1.0f;
    } else {
        value += 1.0f;
    }
    if (trace) std::cout << sign << "a v=" << position << " rv=" << value << std::endl;
    // The step is one unit of value, not one percent: with min 0, max 50 and value 10, a step up
    // gives value 11 and position 22.
    position = StepPosition(value, min, max);
    return true;
}

}  // namespace VUZ::sliders
