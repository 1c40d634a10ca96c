#pragma once
// The little preview frame: a movable, zoomable copy of the picture with three
// zoom buttons and a close button in a row on its top. The board draws the
// picture and its white plate; the frame lays itself out and answers the mouse.
#include "engine/screen_object.h"

class JBUTTONMAP4;

namespace VUZ {
class ST_INPUT;
}

namespace GAME {

class FLUING_FRAME final : public JST::STO {
public:
    // The picture's size in pixels.
    FLUING_FRAME(int w, int h);
    ~FLUING_FRAME();
    FLUING_FRAME(const FLUING_FRAME&) = delete;
    FLUING_FRAME& operator=(const FLUING_FRAME&) = delete;

    // 1..3 a zoom button clicked, 5 the close button clicked, 4 a drag (a press
    // on the frame, or the button still held after one), 0 the mouse is
    // outside the frame, -3 the mouse is over the frame and nothing else may
    // take it.
    int Update(int, float) override;
    // The four buttons; 1.
    int Render(int) override;
    int Message(int) override { return 1; }
    using JST::STO::SetSize;

    void SetPos(int x, int y);
    void Move(int dx, int dy);
    // Zoom number 1..3: zoom 0.3, 0.6 or 0.9; its button shows disabled.
    void SetSize(int zoom);
    // Keeps the frame on the screen and lays the buttons out.
    void Repos();

    VUZ::ST_INPUT* input = nullptr;  // not owned
    JBUTTONMAP4* zoom1 = nullptr;
    JBUTTONMAP4* zoom2 = nullptr;
    JBUTTONMAP4* zoom3 = nullptr;
    JBUTTONMAP4* close = nullptr;
    int picW = 0, picH = 0;
    int shownW = 0, shownH = 0;
    float zoom = 1.0f;
    int unused = 0;
    bool drag = false;
};

}  // namespace GAME
