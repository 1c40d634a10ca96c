/*
 * Sizes the badge's plates from the comix font when built and draws them with the shared sprites
 * in flowShared, anchored to a button's corners.
 */
#include "game/frame_info.h"

#include <string>

#include "config/resource_values.h"
#include "game/flow_shared.h"
#include "widgets/button.h"
#include "widgets/font.h"

namespace {

int TextLength(const std::string& text) {
    VUZ::JFONT* font = GAME::flowShared.comix;
    return font ? font->GetStringLenght(text.c_str()) : 0;
}

void DrawPlate(JSPRITE* plate, int w, int h, VUZ::JENUM::HOT_SPOT anchor, int x, int y) {
    if (!plate) return;
    plate->SetSizePix(w, h);
    plate->CalculateHotSpot(anchor);
    plate->RenderMe(static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f, 0.0f, plate->hotSpot.x,
                    plate->hotSpot.y);
}

}  // namespace

FRAME_INFO::FRAME_INFO(int pieceCount, int percentValue, bool rot)
    : percent(percentValue), pieces(pieceCount), rotation(rot) {
    VUZ::JFONT* font = GAME::flowShared.comix;
    // Sized on the sample text "9990"; with no font the plate is 25 by 8 px.
    boxHeight = (font ? font->GetStringHeight("9990") : 0) + 8;
    boxWidth = TextLength("9990") + 25;
    // Only this first percent is measured on its own digits.
    if (percent >= 0) percentBoxWidth = TextLength(std::to_string(percent)) + 10;
}

void FRAME_INFO::SetPercent(int value) {
    percent = value;
    // Measured on the widest text the plate shows, so that "100 %" stays on
    // it (measured on "99%%" it ran a glyph past the plate's left end).
    if (percent >= 0) percentBoxWidth = TextLength("100 %") + 10;
}

// Sized on the actual piece count, unlike the constructor.
void FRAME_INFO::Reset() { boxWidth = TextLength(std::to_string(pieces)) + 30; }

void FRAME_INFO::Render(JBUTTON* button) {
    if (!button) return;
    const float bw = button->QuadWidth() * button->scale.x;
    const float bh = button->QuadHeight() * button->scale.y;
    // The anchor lies 10 px right of the button's right edge and 48 px below its bottom edge,
    // taking its scale but not its tilt.
    const float x = button->pos.x + bw / 2.0f + 10.0f;
    const float y = button->pos.y + bh / 2.0f + 48.0f;
    const GAME::FLOW_SHARED& s = GAME::flowShared;
    // The tint is set on each render because the plate sprite is shared.
    if (s.sprInfoBack) s.sprInfoBack->SetColor(static_cast<int>(kPlateColor));

    DrawPlate(s.sprInfoBack, boxWidth, boxHeight, VUZ::JENUM::HS_RIGHT_BOTTOM, static_cast<int>(x),
              static_cast<int>(y));
    // The square icon shares the plate's right-bottom anchor and covers its right end; the count
    // is drawn left of it.
    DrawPlate(rotation ? s.sprRotPzl : s.sprNotRotPzl, boxHeight, boxHeight, VUZ::JENUM::HS_RIGHT_BOTTOM,
              static_cast<int>(x), static_cast<int>(y));
    if (s.comix) {
        s.comix->SetColor(C_FONT_MAIN_COLOR);
        s.comix->align = 4;
        s.comix->Render(static_cast<int>(x - static_cast<float>(boxHeight) - 5.0f), static_cast<int>(y - 5.0f),
                        "%i", pieces);
    }
    if (percent < 0) return;
    // The progress plate hangs from the button's top edge at the same x.
    const float top = button->pos.y - bh / 2.0f;
    DrawPlate(s.sprInfoBack, percentBoxWidth, boxHeight, VUZ::JENUM::HS_RIGHT_TOP, static_cast<int>(x),
              static_cast<int>(top));
    if (s.comix) {
        s.comix->align = 2;
        s.comix->Render(static_cast<int>(x - 5.0f), static_cast<int>(top + 5.0f), "%i %%", percent);
    }
}
