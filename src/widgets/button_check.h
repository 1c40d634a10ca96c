#pragma once
#include "widgets/sprite.h"

namespace VUZ {
class ST_INPUT;
}

// A check box over an image of two halves side by side: the box, the tick.
// Toggles on a left press within half the image height of its position.
class JBUTTONCHK : public JSPRITE {
public:
    explicit JBUTTONCHK(const char* imageName);

    // 1 when it toggled this frame, else 0. The arguments are not used.
    int Update(int, float) override;
    // The box half (unless ticked without drawBox), then the tick half when
    // ticked. 0.
    int Render(int) override;
    int GetState() const { return ticked; }

    int ticked = 0;      // 1 ticked, 0 not; owners may set it directly
    int hitRadius = 0;   // half the image height
    VUZ::ST_INPUT* input = nullptr;  // not owned
    bool drawBox = true;  // draw the box half under the tick
};
