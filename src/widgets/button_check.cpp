/*
 * Implements a check box drawn from the two halves of one image. Update toggles `ticked` on a left
 * press near the position, and Render chooses the halves through texel coordinates.
 */
#include "widgets/button_check.h"

#include "engine/input_state.h"
#include "widgets/sprite_engine.h"

JBUTTONCHK::JBUTTONCHK(const char* imageName) : JSPRITE(imageName, 0) {
    hitRadius = imageSize.y / 2;
    input = widgets::Input();
    // Half-width scale, so the quad shows one half of the image at its real width.
    scale = JST::fPOINT(0.5f, 1.0f);
}

int JBUTTONCHK::Update(int, float) {
    if (!input) return 0;
    if (input->IsMouseNear(pos.x, pos.y, static_cast<float>(hitRadius)) && input->Lkm() == 1) {
        ticked = ticked ? 0 : 1;
        return 1;
    }
    return 0;
}

int JBUTTONCHK::Render(int) {
    // When ticked and drawBox is false, only the tick half is drawn.
    if (drawBox || !ticked) {
        SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
        JSPRITE::Render(0);
    }
    if (ticked) {
        SetTexelCoord(0.5f, 0.0f, 1.0f, 1.0f);
        JSPRITE::Render(0);
    }
    return 0;
}
