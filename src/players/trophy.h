#pragma once
// One trophy image that shows its description in a fading hint box while the
// mouse rests on it.
#include <string>

#include "engine/color_rgba.h"
#include "widgets/sprite.h"

namespace VUZ {
class JFONT;
}

class TROFEI : public JSPRITE {
public:
    // Loads the image through the selected pack. Placement mode 0 puts the
    // hint below the screen centre, 1 at the sprite's bottom edge.
    TROFEI(const char* imagePath, int placement);
    ~TROFEI() override = default;

    using JSPRITE::Render;
    using JSPRITE::Update;
    // Hover and fade, once per frame.
    void Update();
    // The trophy image.
    void Render();
    // The hint, when hovered. Draw every trophy before any hint.
    void RenderHint();

    std::string hint;            // assigned by the owner
    bool hovered = false;
    VUZ::JINCOLORRGBA boxColor;
    VUZ::JINCOLORRGBA borderColor;
    VUZ::JINCOLORRGBA textColor;
    VUZ::JFONT* font = nullptr;  // not owned; assigned by the owner
    int placement = 0;
    float hoverTime = 0.0f;      // seconds, at most kFadeTime

    static constexpr float kFadeTime = 0.3f;
};
