#pragma once
#include "widgets/sprite.h"

class JBUTTONMAP4;

namespace VUZ {
class ST_INPUT;

// The slider laid vertically: the same image of four frames, each drawn turned
// a quarter turn clockwise. The start point is the centre of the top cap; the
// knob travels down from A = Y + W/8 to B = Y + L - W/8 (W the image width).
// Unlike the horizontal slider, SetValue takes a value and GetValue gives it
// truncated. A range with max == min, or a travel of zero or less, puts the
// knob position at 0 instead of dividing by zero.
class JVSLIDER : public JSPRITE {
public:
    explicit JVSLIDER(const char* imageName);

    int Update(int, float) override;
    // The four parts, turned. 0.
    int Render(int) override;
    int Message(int) override { return 1; }

    void SetPos(float x, float y);
    void SetTotalSize(float length);
    void SetMaxMin(int min, int max);
    void SetMax(int max) { maximum = static_cast<float>(max); }
    // The argument is a value; the knob follows.
    void SetValue(int value);
    int GetValue() const { return static_cast<int>(value); }

    float startX = 100.0f, startY = 100.0f;  // centre of the top cap
    float length = 0.0f;
    float minimum = 0.0f, maximum = 100.0f;
    float position = 0.0f;
    float value = 0.0f;
    float prevPosition = 0.0f;
    bool dragging = false;
    float imageW = 0.0f, imageH = 0.0f;
    JST::fPOINT knob;
    float knobRadius = 0.0f;
    ST_INPUT* input = nullptr;  // not owned

protected:
    float TravelStart() const { return startY + imageW / 8.0f; }
    float TravelEnd() const { return startY + length - imageW / 8.0f; }
    float Travel() const { return length - imageW / 4.0f; }
    void PlaceKnob() { knob.y = TravelStart() + position * Travel() / 100.0f; }
    bool DragFrame(int* result);
    int StepDown();
    int StepUp();
    void DrawPart(float u, float x, float y, float w);
    // Called in every frame of a drag.
    virtual void OnDragFrame() {}
    // Called whenever the start point or the length changes.
    virtual void OnLayout() {}
};

// The vertical slider with an up and a down button; the scroll bar of the
// list box and of the boards. Draws nothing while its maximum is 0 or less,
// but still answers the mouse.
class JVSLIDER_E : public JVSLIDER {
public:
    JVSLIDER_E(const char* imageName, const char* upImage, const char* downImage);
    ~JVSLIDER_E() override;

    int Update(int, float) override;
    int Render(int) override;

    JBUTTONMAP4* up = nullptr;    // owned
    JBUTTONMAP4* down = nullptr;  // owned

protected:
    void OnDragFrame() override;
    // The buttons follow the start point and the length.
    void OnLayout() override;
};

}  // namespace VUZ

using VUZ::JVSLIDER_E;
