#pragma once
#include "widgets/sprite.h"

namespace VUZ {
class ST_INPUT;
}

// A button over an image of four frames side by side: normal, hover, pressed,
// disabled. Reports a click: a left press over it and the release over it,
// without leaving it in between. A disabled button still arms and clicks;
// only its frame differs.
class JBUTTONMAP4 : public JSPRITE {
public:
    enum { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_PRESSED = 2, STATE_DISABLED = 3 };

    explicit JBUTTONMAP4(const char* imageName);

    // 1 on a click, else 0. The arguments are not used.
    int Update(int, float) override;
    // Its own: the scale is stored as (x / 4, y), so 1 draws one frame.
    void SetSize(float x, float y) override;
    void SetSize(float s) { SetSize(s, s); }

    // Enables (frame 0) or disables (frame 3) at once.
    void Activate(bool enable);
    // Stores the state and shows its frame.
    void SetState(int s);
    int GetState() const { return state; }
    // One frame's drawn width (quad width / 4) and the quad height, truncated.
    int GetW() const;
    int GetHeight() const;

    JST::iPOINT frameSize;  // one frame: image width / 4, image height
    bool enabled = true;
    bool armed = false;     // a left press began over it and has not left it
    int state = STATE_NORMAL;
    VUZ::ST_INPUT* input = nullptr;  // not owned
};
