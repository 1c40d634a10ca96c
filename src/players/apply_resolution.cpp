/*
 * A small dialog shown after a video mode change: each frame it counts down the remaining seconds
 * and returns 1 when OK is pressed, or -15 when Cancel is pressed or the time runs out. Reset
 * centres it on the screen and places the two buttons under its text, and Render draws the text,
 * the rounded seconds and both buttons.
 */
#include "players/apply_resolution.h"

#include <cmath>

#include "config/resource_values.h"
#include "engine/game.h"
#include "players/screens_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

namespace GAME {

namespace {
constexpr float kFallbackSeconds = 15.0f;
}

APPLY_RESOLUTION::APPLY_RESOLUTION() : JSPRITE(chWINDOWMINI, 0) {
    // The dialog owns both buttons; the destructor deletes them.
    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    // A time that is not a number would never run out and leave the new mode
    // without a way back; it counts as the usual 15 seconds.
    remaining = std::isfinite(C_TIME_FOR_RESET_VIDEO_MODE) ? C_TIME_FOR_RESET_VIDEO_MODE : kFallbackSeconds;
    Reset();
}

APPLY_RESOLUTION::~APPLY_RESOLUTION() {
    delete ok;
    delete cancel;
}

void APPLY_RESOLUTION::Reset() {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    const float w = static_cast<float>(ok->imageSize.x);
    // The buttons' row lies half the quad's height below its centre, raised by a quarter of a
    // button's height.
    const float y = pos.y + QuadHeight() / 2.0f - static_cast<float>(ok->GetHeight()) / 4.0f;
    // Each button is shifted an eighth of its own width to its side of the centre.
    ok->SetPos(static_cast<int>(pos.x - w / 8.0f), static_cast<int>(y));
    const float cw = static_cast<float>(cancel->imageSize.x);
    cancel->SetPos(static_cast<int>(pos.x + cw / 8.0f), static_cast<int>(y));
}

int APPLY_RESOLUTION::Update(int, float) {
    remaining -= widgets::FrameTime();
    // Time is checked before the buttons, so a press in the frame the time ends counts as running
    // out.
    if (remaining <= 0.0f) return -15;
    if (ok->Update(0, 0.0f) == 1) return 1;
    if (cancel->Update(0, 0.0f) == 1) return -15;
    return 0;
}

// Rounded to the nearest second: 14.6 shows as 15.
int APPLY_RESOLUTION::ShownSeconds() const { return static_cast<int>(remaining + 0.5f); }

int APPLY_RESOLUTION::Render(int) {
    JSPRITE::Render(0);
    if (VUZ::JFONT* f = screensShared.comix) {
        f->align = 0;
        f->Render(static_cast<int>(pos.x), static_cast<int>(pos.y), chTEXT_DIALOG_APPLY_RESOLUTION);
        f->Render(static_cast<int>(pos.x), static_cast<int>(pos.y + 1.2f * static_cast<float>(f->lineHeight)), "%i",
                  ShownSeconds());
    }
    ok->Render(0);
    cancel->Render(0);
    return 1;
}

}  // namespace GAME
