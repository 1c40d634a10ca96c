/*
 * Draws one trophy sprite and, while the mouse is over its image rectangle, a hint box whose alpha
 * rises over kFadeTime seconds. Update must run each frame before RenderHint, because it sets
 * `hovered` and the three colour alphas that RenderHint uses. The hint draws only when a non-empty
 * hint and a font are set. The placement mode chooses whether the box sits below the screen centre
 * or on the sprite's bottom edge.
 */
#include "players/trophy.h"

#include "config/resource_values.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

TROFEI::TROFEI(const char* imagePath, int placementMode)
    : JSPRITE(imagePath, 0),
      // A white box under the dark hint text (a black one made it dark on
      // dark grey); its alpha fades in as before.
      boxColor(0x88FFFFFFul),
      borderColor(0xFFFFCC00ul),
      textColor(static_cast<unsigned long>(static_cast<unsigned int>(C_FONT_MAIN_COLOR))),
      placement(placementMode) {}

void TROFEI::Update() {
    // Time is added on every frame, but it is reset to 0 below whenever the mouse is outside. The
    // fade therefore restarts on each entry.
    hoverTime += widgets::FrameTime();
    if (hoverTime > kFadeTime) hoverTime = kFadeTime;

    bool inside = false;
    // With no hint or no font, the sprite never counts as hovered, so RenderHint draws nothing.
    if (!hint.empty() && font) {
        const VUZ::ST_INPUT* input = widgets::Input();
        const int w = imageSize.x, h = imageSize.y;
        // The test uses the unscaled image size, centred on pos.
        inside = input && input->IsMouseInFrame(static_cast<int>(pos.x - static_cast<float>(w) / 2.0f),
                                                static_cast<int>(pos.y - static_cast<float>(h) / 2.0f), w, h);
    }
    if (inside) {
        hovered = true;
    } else {
        hovered = false;
        hoverTime = 0.0f;
    }
    // For example, after 0.15 s of hover the share is 0.5, so the box and border alpha is 0.25 and
    // the text alpha is 0.5. At 0.3 s they reach their caps of 0.5 and 1.
    const float share = hoverTime / kFadeTime;
    boxColor.a = share * 0.5f;
    borderColor.a = share * 0.5f;
    textColor.a = share;
}

void TROFEI::Render() { JSPRITE::Render(0); }

void TROFEI::RenderHint() {
    VUZ::JINGFX* gfx = widgets::Renderer();
    if (!hovered || !font || !gfx) return;
    const int T = font->GetStringLenght(hint.c_str());
    const int H = font->GetStringHeight(hint.c_str());
    const float L = static_cast<float>(font->lineHeight);
    const int previous = font->GetColor();

    float textX = 0.0f, textY = 0.0f;
    // Mode 0 centres a box T + 20 px wide on the screen centre's x, from 180 px below the centre
    // to H lower. The text is drawn 190 px below the centre.
    if (placement == 0) {
        const JST::iPOINT c = widgets::ScreenCentre();
        gfx->RenderBox(static_cast<float>(c.x - T / 2 - 10), static_cast<float>(c.y + 180),
                       static_cast<float>(c.x + T / 2 + 10), static_cast<float>(c.y + 180 + H),
                       borderColor, boxColor);
        textX = static_cast<float>(c.x);
        textY = static_cast<float>(c.y + 190);
    } else {
        // Mode 1 spans the text width plus margins around pos.x, from 0.6 line heights above to
        // 0.6 below the sprite's scaled bottom edge.
        const float halfT = static_cast<float>(T) / 2.0f;
        const float edge = pos.y + scale.y * QuadHeight() / 2.0f;
        gfx->RenderBox(static_cast<float>(static_cast<int>(pos.x - halfT) - 5),
                       static_cast<float>(static_cast<int>(edge - 0.6f * L)),
                       static_cast<float>(static_cast<int>(pos.x + halfT + 8.0f) + 5),
                       static_cast<float>(static_cast<int>(edge + 0.6f * L)), borderColor, boxColor);
        textX = pos.x;
        textY = edge;
    }
    font->SetColor(static_cast<int>(static_cast<unsigned long>(textColor)));
    font->align = 0;
    font->Render(static_cast<int>(textX), static_cast<int>(textY), hint.c_str());
    // Puts back the font's colour from before, so other users of the shared font are not tinted.
    font->SetColor(previous);
    if (placement == 0) font->SetDefaultHeight();
}
