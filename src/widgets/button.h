#pragma once
#include "widgets/sprite.h"

namespace VUZ {
class ST_INPUT;
}

// A push button over one image. Polled every frame; reports a press over its
// hit rectangle, which is centred on the position and scales with the sprite.
class JBUTTON : public JSPRITE {
public:
    // Hit size = the image size.
    explicit JBUTTON(const char* imageName);
    // Hit size = the texture's own size as the renderer reports it.
    explicit JBUTTON(unsigned long texture);

    // 3 while the double-click flag is set, else 1 on a left press and 2 on a
    // right press over the button; 0 otherwise. The arguments are not used.
    int Update(int, float) override;

    // The mouse lies strictly inside the rectangle Update tests.
    bool IsMouseInButton();
    // Sets the hit size and the quad size together.
    void SetSizePix(int w, int h);

    float HowFar(int x, int y);
    float HowFarPsnt(int x, int y);
    using JSPRITE::SetSize;
    void SetSize(float s) { SetSize(s, s); }
    void Move(float dx, float dy);

    VUZ::ST_INPUT* input = nullptr;  // not owned
    int hitWidth = 0;
    int hitHeight = 0;
};
