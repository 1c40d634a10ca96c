#pragma once
#include "engine/points.h"

class JSPRITE;

// Arithmetic shared by the horizontal and the vertical sliders.
namespace VUZ::sliders {

// The slider image's width and height in pixels, as the renderer reports them
// for the sprite's texture (the image size when it cannot tell).
JST::fPOINT ImageSize(const JSPRITE& sprite);

// The knob position in percent after a step, 100 / (max - min) * (value - min);
// 0 when the range is empty.
float StepPosition(float value, float min, float max);

// The knob position in percent from its offset along a travel of the given
// length; 0 when the travel is zero or less.
float DragPosition(float offset, float travel);

}  // namespace VUZ::sliders
