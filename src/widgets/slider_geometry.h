#pragma once
#include "engine/points.h"

class JSPRITE;

namespace VUZ {
class ST_INPUT;
}

// Arithmetic and input handling shared by the horizontal and the vertical
// sliders.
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

// Whether this frame drags the knob centred at `knob`: a left press within
// `radius` of it starts a drag, holding the button keeps it going. Otherwise
// (and without input) `dragging` is cleared.
bool KnobHeld(ST_INPUT* input, const JST::fPOINT& knob, float radius, bool& dragging);

// A knob coordinate held within start..end (start wins when they cross).
float ClampToTravel(float at, float start, float end);

// The value at a knob position after a drag, min + (max - min) / 100 *
// position, at most max.
float DragValue(float position, float min, float max);

// One step of the value towards min (direction < 0) or max: false when it is
// already there. With trace, writes the value before and after the step. The
// position follows the new value.
bool StepValue(float& value, float& position, int direction, float min, float max, bool trace);

}  // namespace VUZ::sliders
