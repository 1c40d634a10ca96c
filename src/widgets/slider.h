#pragma once
#include "widgets/sprite.h"

class JBUTTONMAP4;

namespace VUZ {
class ST_INPUT;

// A horizontal slider drawn from one image of four equal frames side by side:
// start cap, track, end cap, knob. The knob is dragged along the track, and a
// left press on either cap steps the value by 1. The position v (0..100) is
// the knob's place in percent of its travel; the value is
// min + (max - min) * v / 100.
//
// With W the image width, the knob travels from A = X + W/8 to
// B = X + L - W/8, T = L - W/4 long. A range with max == min, or a travel of
// zero or less, puts the knob position at 0 instead of dividing by zero.
class JSLIDER : public JSPRITE {
public:
    explicit JSLIDER(const char* imageName);
    ~JSLIDER() override;

    // Drag and cap steps. 1 when the knob moved during a drag or a step was
    // taken, else 0. The arguments are not used.
    int Update(int, float) override;
    // The four parts: start cap, track, end cap, knob. 0.
    int Render(int) override;
    int Message(int) override { return 1; }

    // Stores the start point (centre of the start cap) and places the knob.
    void SetPos(float x, float y);
    // Stores the length; the knob is not moved.
    void SetTotalSize(float length);
    // Stores both and sets the value to the minimum; the knob stays.
    void SetMaxMin(int min, int max);
    void SetMax(int max) { maximum = static_cast<float>(max); }
    void SetMin(int min);
    // The argument is a position in percent; the knob follows.
    void SetValue(int percent);
    float GetValue() const { return value; }

    float startX = 100.0f, startY = 100.0f;  // centre of the start cap
    float length = 0.0f;                     // start point to end point
    float minimum = 0.0f, maximum = 100.0f;
    float position = 0.0f;      // v, percent of the travel
    float value = 0.0f;
    float prevPosition = 0.0f;  // v at the start of the current drag step
    bool dragging = false;
    float imageW = 0.0f, imageH = 0.0f;
    JST::fPOINT knob;           // centre of the knob, valid after SetPos
    float knobRadius = 0.0f;
    ST_INPUT* input = nullptr;  // not owned

protected:
    float TravelStart() const { return startX + imageW / 8.0f; }
    float TravelEnd() const { return startX + length - imageW / 8.0f; }
    float Travel() const { return length - imageW / 4.0f; }
    void PlaceKnob() { knob.x = TravelStart() + position * Travel() / 100.0f; }
    // Starts, continues or ends a drag; true when this frame was a drag frame
    // (its result in *result).
    bool DragFrame(int* result);
    // Steps by one. trace: write the step's trace lines.
    int StepDown(bool trace);
    int StepUp(bool trace);
    void DrawPart(float u, float x, float y, float w);
    // Called whenever the start point or the length changes.
    virtual void OnLayout() {}
};

// A horizontal slider with a minus and a plus four-frame button that do the
// stepping instead of the caps.
class JSLIDER_E : public JSLIDER {
public:
    JSLIDER_E(const char* imageName, const char* minusImage, const char* plusImage);
    ~JSLIDER_E() override;

    int Update(int, float) override;
    // The slider, then the minus and the plus button. 1.
    int Render(int) override;

    JBUTTONMAP4* minus = nullptr;  // owned
    JBUTTONMAP4* plus = nullptr;   // owned

protected:
    // The buttons follow the start point and the length.
    void OnLayout() override;
};

}  // namespace VUZ
