/*
 * Implements a button whose image holds four frames side by side. Update finds the state from the
 * mouse and left button, picks the matching frame through texel coordinates, and returns 1 only
 * when a press that began inside is released inside. `armed` carries the press between updates.
 * Leaving the frame disarms it.
 */
#include "widgets/button_map4.h"

#include "engine/input_state.h"
#include "widgets/sprite_engine.h"

JBUTTONMAP4::JBUTTONMAP4(const char* imageName) : JSPRITE(imageName, 0) {
    // Each frame is a quarter of the image wide, and the x scale of 0.25 shows one frame.
    frameSize = JST::iPOINT(imageSize.x / 4, imageSize.y);
    input = widgets::Input();
    scale = JST::fPOINT(0.25f, 1.0f);
    SetTexelCoord(0.0f, 0.0f, 0.25f, 1.0f);
}

int JBUTTONMAP4::Update(int, float) {
    // The state is rebuilt on every call, so the default is normal.
    state = STATE_NORMAL;
    const int left = static_cast<int>(pos.x - static_cast<float>(frameSize.x / 2));
    const int top = static_cast<int>(pos.y - static_cast<float>(frameSize.y / 2));
    const bool inside = input && input->IsMouseInFrame(left, top, frameSize.x, frameSize.y);
    if (inside) {
        const int l = input->Lkm();
        // The frame shown stays the one of the previous update.
        if (armed && l == -1) return 1;
        state = STATE_HOVER;
        if (l == 1) {
            state = STATE_PRESSED;
            armed = true;
        } else if (armed && l != 0) {
            state = STATE_PRESSED;
        } else {
            armed = false;
        }
    } else {
        // Leaving while the button is held cancels the click.
        armed = false;
    }
    // A disabled button always shows the disabled frame.
    if (!enabled) state = STATE_DISABLED;
    SetState(state);
    return 0;
}

void JBUTTONMAP4::SetSize(float x, float y) {
    // The x size is divided by 4 so that size 1 shows exactly one frame.
    scale.x = x / 4.0f;
    scale.y = y;
}

void JBUTTONMAP4::Activate(bool enable) {
    enabled = enable;
    SetState(enable ? STATE_NORMAL : STATE_DISABLED);
}

void JBUTTONMAP4::SetState(int s) {
    state = s;
    // State s shows the texture span from s/4 to s/4 + 0.25; for example, state 2 shows 0.5 to
    // 0.75.
    const float u = static_cast<float>(s) / 4.0f;
    SetTexelCoord(u, 0.0f, u + 0.25f, 1.0f);
}

// Gives the width of one frame.
int JBUTTONMAP4::GetW() const { return static_cast<int>(QuadWidth() / 4.0f); }
int JBUTTONMAP4::GetHeight() const { return static_cast<int>(QuadHeight()); }
