/*
 * Implements a single-image push button that is polled each frame. Its hit rectangle is stored
 * separately from the quad, centred on pos and scaled with the sprite. Update reports double
 * clicks, left presses and right presses only while the mouse is inside that rectangle.
 */
#include "widgets/button.h"

#include <cmath>

#include "engine/input_state.h"
#include "engine/renderer.h"
#include "widgets/sprite_engine.h"

JBUTTON::JBUTTON(const char* imageName) : JSPRITE(imageName, 0) {
    input = widgets::Input();
    hitWidth = static_cast<int>(QuadWidth());
    hitHeight = static_cast<int>(QuadHeight());
}

JBUTTON::JBUTTON(unsigned long texture) : JSPRITE(texture) {
    input = widgets::Input();
    // Without a renderer the hit size stays 0.
    hitWidth = renderer ? renderer->GetTextureW(texture) : 0;
    hitHeight = renderer ? renderer->GetTextureH(texture) : 0;
}

bool JBUTTON::IsMouseInButton() {
    if (!input) return false;
    // Half the hit size is taken in whole pixels before scaling. For example, with hitWidth 101 at
    // scale 1, the left edge is pos.x - 50 and the width is 101.
    const int left = static_cast<int>(pos.x - static_cast<float>(hitWidth / 2) * scale.x);
    const int top = static_cast<int>(pos.y - static_cast<float>(hitHeight / 2) * scale.y);
    const int w = static_cast<int>(static_cast<float>(hitWidth) * scale.x);
    const int h = static_cast<int>(static_cast<float>(hitHeight) * scale.y);
    return input->IsMouseInFrame(left, top, w, h);
}

int JBUTTON::Update(int, float) {
    if (!IsMouseInButton()) return 0;
    // A double click is checked before single presses, so it wins over them.
    if (input->dblClick) return 3;
    if (input->Lkm() == 1) return 1;
    if (input->Rkm() == 1) return 2;
    return 0;
}

void JBUTTON::SetSizePix(int w, int h) {
    hitWidth = w;
    hitHeight = h;
    JSPRITE::SetSizePix(w, h);
}

float JBUTTON::HowFar(int x, int y) {
    const float dx = pos.x - static_cast<float>(x);
    const float dy = pos.y - static_cast<float>(y);
    return std::sqrt(dx * dx + dy * dy);
}

float JBUTTON::HowFarPsnt(int x, int y) {
    // Gives the distance in hit heights, and 0 when the height is 0 to avoid dividing by zero.
    return hitHeight != 0 ? HowFar(x, y) / static_cast<float>(hitHeight) : 0.0f;
}

void JBUTTON::Move(float dx, float dy) {
    pos.x += dx;
    pos.y += dy;
}
