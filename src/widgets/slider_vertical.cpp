/*
 * Mirrors the horizontal slider along y. Drags read the mouse's y, the top cap steps the value
 * down, the bottom cap steps it up, and every frame is drawn rotated by kQuarterTurn. SetValue
 * takes a value rather than a percent and derives the position through StepPosition. JVSLIDER_E
 * adds owned up and down buttons; its OnLayout override repositions them, and OnDragFrame sets
 * them to state 0 during each drag.
 */
#include "widgets/slider_vertical.h"

#include "engine/input_state.h"
#include "widgets/button_map4.h"
#include "widgets/slider_geometry.h"
#include "widgets/sprite_engine.h"

namespace VUZ {

namespace {
constexpr float kQuarterTurn = 1.5707964f;
}

JVSLIDER::JVSLIDER(const char* imageName) : JSPRITE(imageName, 0) {
    const JST::fPOINT size = sliders::ImageSize(*this);
    imageW = size.x;
    imageH = size.y;
    length = imageW / 4.0f + 100.0f;
    value = minimum;
    knobRadius = imageH / 2.0f;
    input = widgets::Input();
    // Travel still uses the image width W, since the frames lie along the slider's length once
    // turned.
    knob = JST::fPOINT(startX, TravelStart());
}

void JVSLIDER::SetPos(float x, float y) {
    startX = x;
    startY = y;
    PlaceKnob();
    knob.x = startX;
    OnLayout();
}

void JVSLIDER::SetTotalSize(float l) {
    length = l;
    OnLayout();
}

void JVSLIDER::SetMaxMin(int min, int max) {
    minimum = static_cast<float>(min);
    maximum = static_cast<float>(max);
    value = minimum;
}

void JVSLIDER::SetValue(int v) {
    value = static_cast<float>(v);
    // Example: min 0, max 200 and SetValue(50) give position 25, so the knob sits a quarter of the
    // travel below A.
    position = sliders::StepPosition(value, minimum, maximum);
    PlaceKnob();
}

bool JVSLIDER::DragFrame(int* result) {
    if (!sliders::KnobHeld(input, knob, knobRadius, dragging)) {
        *result = 0;
        return false;
    }
    prevPosition = position;
    // Runs before the knob moves, in every drag frame, not only when the drag begins.
    OnDragFrame();
    knob.y = sliders::ClampToTravel(static_cast<float>(input->GetMouseY()), TravelStart(), TravelEnd());
    position = sliders::DragPosition(knob.y - startY - imageW / 8.0f, Travel());
    value = sliders::DragValue(position, minimum, maximum);
    *result = position != prevPosition ? 1 : 0;
    return true;
}

int JVSLIDER::StepDown() {
    if (!sliders::StepValue(value, position, -1, minimum, maximum, true)) return 0;
    PlaceKnob();
    if (knob.y < TravelStart()) knob.y = TravelStart();
    return 1;
}

int JVSLIDER::StepUp() {
    if (!sliders::StepValue(value, position, 1, minimum, maximum, true)) return 0;
    PlaceKnob();
    if (knob.y > TravelEnd()) knob.y = TravelEnd();
    return 1;
}

int JVSLIDER::Update(int, float) {
    int result = 0;
    if (DragFrame(&result)) return result;
    if (!input || input->Lkm() != 1) return 0;
    if (input->IsMouseNear(startX, startY, knobRadius)) return StepDown();
    if (input->IsMouseNear(startX, startY + length, knobRadius)) return StepUp();
    return 0;
}

void JVSLIDER::DrawPart(float u, float x, float y, float w) {
    SetTexelCoord(u, 0.0f, u + 0.25f, 1.0f);
    JSPRITE::SetPos(static_cast<int>(x), static_cast<int>(y));
    JSPRITE::SetSizePix(static_cast<int>(w), static_cast<int>(imageH));
    // Draws with scale 1 and the fixed quarter turn, so the sprite's own scale and angle fields
    // are not used here.
    RenderMe(pos.x, pos.y, 1.0f, 1.0f, kQuarterTurn, hotSpot.x, hotSpot.y);
}

int JVSLIDER::Render(int) {
    const float w = imageW;
    DrawPart(0.0f, startX, startY + 3.0f * w / 8.0f, w / 4.0f);
    DrawPart(0.25f, startX, startY + 5.0f * w / 8.0f, length - w / 4.0f);
    DrawPart(0.5f, startX, startY + length + 3.0f * w / 8.0f, w / 4.0f);
    DrawPart(0.75f, knob.x, knob.y + 3.0f * w / 8.0f, w / 4.0f);
    return 0;
}

JVSLIDER_E::JVSLIDER_E(const char* imageName, const char* upImage, const char* downImage)
    : JVSLIDER(imageName) {
    up = new JBUTTONMAP4(upImage);
    down = new JBUTTONMAP4(downImage);
    // Runs only after both buttons are created, because OnLayout dereferences them.
    OnLayout();
}

JVSLIDER_E::~JVSLIDER_E() {
    delete up;
    delete down;
}

void JVSLIDER_E::OnLayout() {
    up->JSPRITE::SetPos(static_cast<int>(startX),
                        static_cast<int>(startY - static_cast<float>(up->GetW() / 8)));
    down->JSPRITE::SetPos(static_cast<int>(startX),
                          static_cast<int>(startY + length + static_cast<float>(down->GetW() / 4)));
}

void JVSLIDER_E::OnDragFrame() {
    up->SetState(0);
    down->SetState(0);
}

int JVSLIDER_E::Update(int, float) {
    int result = 0;
    if (DragFrame(&result)) return result;
    // The up button moves the value towards the minimum and the down button towards the maximum,
    // matching the knob moving down as the value grows.
    if (up->Update(0, 0.0f) == 1) return StepDown();
    if (down->Update(0, 0.0f) == 1) return StepUp();
    return 0;
}

int JVSLIDER_E::Render(int) {
    if (maximum <= 0.0f) return 0;
    JVSLIDER::Render(0);
    up->Render(0);
    down->Render(0);
    return 1;
}

}  // namespace VUZ
