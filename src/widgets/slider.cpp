/*
 * Drives a horizontal slider drawn from one four-frame image. Update turns the mouse into a drag
 * of the knob or a one-unit step from a cap press, using the sliders helpers to keep value and
 * position in step. PlaceKnob then moves the knob to match the position. JSLIDER_E steps with two
 * owned buttons instead, and its OnLayout override keeps them in place.
 */
#include "widgets/slider.h"

#include <iostream>

#include "engine/input_state.h"
#include "engine/renderer.h"
#include "widgets/button_map4.h"
#include "widgets/slider_geometry.h"
#include "widgets/sprite_engine.h"

namespace VUZ {

JSLIDER::JSLIDER(const char* imageName) : JSPRITE(imageName, 0) {
    const JST::fPOINT size = sliders::ImageSize(*this);
    imageW = size.x;
    imageH = size.y;
    // Travel is length - W/4, so it starts at 100 pixels: with W = 64, length is 116 and the knob
    // runs from X + 8 to X + 108.
    length = imageW / 4.0f + 100.0f;
    value = minimum;
    knobRadius = imageH / 2.0f;
    input = widgets::Input();
    knob = JST::fPOINT(TravelStart(), startY);
    std::cout << "sliderX = " << knob.x << std::endl;
}

JSLIDER::~JSLIDER() { std::cout << "jslider delete" << std::endl; }

void JSLIDER::SetPos(float x, float y) {
    startX = x;
    startY = y;
    PlaceKnob();
    knob.y = startY;
    OnLayout();
}

void JSLIDER::SetTotalSize(float l) {
    length = l;
    OnLayout();
}

void JSLIDER::SetMaxMin(int min, int max) {
    minimum = static_cast<float>(min);
    maximum = static_cast<float>(max);
    value = minimum;
}

void JSLIDER::SetMin(int min) {
    minimum = static_cast<float>(min);
    value = minimum;
}

void JSLIDER::SetValue(int percent) {
    position = static_cast<float>(percent);
    // Example: min 0, max 200 and percent 25 give value 50.
    value = minimum + (maximum - minimum) * position / 100.0f;
    PlaceKnob();
    std::cout << "value" << "= " << percent << std::endl;
}

bool JSLIDER::DragFrame(int* result) {
    if (!sliders::KnobHeld(input, knob, knobRadius, dragging)) {
        *result = 0;
        return false;
    }
    prevPosition = position;
    knob.x = sliders::ClampToTravel(static_cast<float>(input->GetMouseX()), TravelStart(), TravelEnd());
    // The offset is measured from TravelStart (X + W/8), so the knob gives 0 at the start of the
    // travel and 100 at TravelEnd.
    position = sliders::DragPosition(knob.x - startX - imageW / 8.0f, Travel());
    value = sliders::DragValue(position, minimum, maximum);
    *result = position != prevPosition ? 1 : 0;
    return true;
}

int JSLIDER::StepDown(bool trace) {
    if (!sliders::StepValue(value, position, -1, minimum, maximum, trace)) return 0;
    PlaceKnob();
    if (knob.x < TravelStart()) knob.x = TravelStart();
    return 1;
}

int JSLIDER::StepUp(bool trace) {
    if (!sliders::StepValue(value, position, 1, minimum, maximum, trace)) return 0;
    PlaceKnob();
    if (knob.x > TravelEnd()) knob.x = TravelEnd();
    return 1;
}

int JSLIDER::Update(int, float) {
    int result = 0;
    if (DragFrame(&result)) return result;
    // A drag takes the frame first. Only a fresh press (Lkm() of 1) on a cap steps, and the knob
    // radius doubles as each cap's hit radius.
    if (!input || input->Lkm() != 1) return 0;
    if (input->IsMouseNear(startX, startY, knobRadius)) return StepDown(true);
    if (input->IsMouseNear(startX + length, startY, knobRadius)) return StepUp(true);
    return 0;
}

void JSLIDER::DrawPart(float u, float x, float y, float w) {
    // Each part reuses this sprite's own position, size and texels, so after Render they stay set
    // for the knob.
    SetTexelCoord(u, 0.0f, u + 0.25f, 1.0f);
    JSPRITE::SetPos(static_cast<int>(x), static_cast<int>(y));
    JSPRITE::SetSizePix(static_cast<int>(w), static_cast<int>(imageH));
    JSPRITE::Render(0);
}

int JSLIDER::Render(int) {
    const float w = imageW;
    // If the renderer puts the hot spot (W/2, set by InitFromSize) at the given point, the 3W/8
    // offset centres each W/4-wide part on startX, startX + length and knob.x.
    DrawPart(0.0f, startX + 3.0f * w / 8.0f, startY, w / 4.0f);
    DrawPart(0.25f, startX + 5.0f * w / 8.0f, startY, length - w / 4.0f);
    DrawPart(0.5f, startX + length + 3.0f * w / 8.0f, startY, w / 4.0f);
    DrawPart(0.75f, knob.x + 3.0f * w / 8.0f, knob.y, w / 4.0f);
    return 0;
}

JSLIDER_E::JSLIDER_E(const char* imageName, const char* minusImage, const char* plusImage)
    : JSLIDER(imageName) {
    minus = new JBUTTONMAP4(minusImage);
    plus = new JBUTTONMAP4(plusImage);
    // Called here, after both buttons exist, because OnLayout reads them; the JSLIDER constructor
    // does not call it.
    OnLayout();
}

JSLIDER_E::~JSLIDER_E() {
    delete minus;
    delete plus;
}

void JSLIDER_E::OnLayout() {
    const int fwMinus = minus->GetW();
    const int fwPlus = plus->GetW();
    minus->JSPRITE::SetPos(static_cast<int>(startX - static_cast<float>(fwMinus / 8)),
                           static_cast<int>(startY));
    plus->JSPRITE::SetPos(static_cast<int>(startX + length + static_cast<float>(fwPlus / 4)),
                          static_cast<int>(startY));
}

int JSLIDER_E::Update(int, float) {
    int result = 0;
    if (DragFrame(&result)) return result;
    if (minus->Update(0, 0.0f) == 1) return StepDown(false);
    if (plus->Update(0, 0.0f) == 1) return StepUp(false);
    return 0;
}

int JSLIDER_E::Render(int) {
    JSLIDER::Render(0);
    minus->Render(0);
    plus->Render(0);
    return 1;
}

}  // namespace VUZ
