/*
 * Extends the four-frame button with click callbacks, a one-time over sound per hover and a
 * tooltip. Update reads the hover state left by the previous base update to time the tip, then
 * runs the base update. It resets the over sound when the pointer leaves, and runs the callbacks
 * only on a completed click. RenderTip draws the box and text centred on the frame's top edge.
 */
#include "widgets/button_act.h"

#include "engine/renderer.h"
#include "engine/sound.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

BUTTONACT::BUTTONACT(const char* imageName, void (*fn)()) : JBUTTONMAP4(imageName) {
    onClick = fn;
    // Only this constructor sets tip colours; the other two keep the zero defaults.
    tipFill = 0x88000000;
    tipBorder = 0xFFFFCC00;
    tipTextColor = 0xFF000000;
    Activate(true);
}

BUTTONACT::BUTTONACT(const char* imageName, void (*fn)(void*), int buttonId)
    : JBUTTONMAP4(imageName) {
    id = buttonId;
    onClickArg = fn;
    // The callback receives the button itself, so it can read `id`.
    clickArg = this;
    Activate(true);
}

BUTTONACT::BUTTONACT(const char* imageName, void (*fn)(void*), void* arg) : JBUTTONMAP4(imageName) {
    onClickArg = fn;
    clickArg = arg;
    Activate(true);
}

int BUTTONACT::Update(int, float) {
    if (!tip.empty() && tipFont) {
        // `state` here is still the one from the previous update, because the base Update below
        // sets it.
        if (state == STATE_HOVER) {
            tipTimer += widgets::FrameTime();
            // Any positive frame time passes this test, so the tip shows from the first hovered
            // frame.
            if (tipTimer > 0.0f) {
                tipShown = true;
                tipTimer = 0.0f;
            }
        } else {
            tipShown = false;
        }
    }
    const int clicked = JBUTTONMAP4::Update(0, 0.0f);
    // Resetting overPlayed when the pointer is off the button makes the over sound play once per
    // entry.
    if (state != STATE_HOVER) {
        overPlayed = false;
    } else if (!overPlayed) {
        Shershe();
    }
    // Both callbacks run when both are set.
    if (clicked != 1) return 0;
    if (onClick) onClick();
    if (onClickArg) onClickArg(clickArg);
    return 1;
}

int BUTTONACT::Render(int) {
    JSPRITE::Render(0);
    return 0;
}

void BUTTONACT::Shershe() {
    if (overSound) overSound->Render(0);
    overPlayed = true;
}

void BUTTONACT::RenderTip() {
    if (!tipShown || !tipFont) return;
    const int w = tipFont->GetStringLenght(tip.c_str());
    const int half = w / 2;
    const float fh = static_cast<float>(frameSize.y);
    const float s = static_cast<float>(tipFont->lineHeight);
    const float edge = pos.y - scale.y * fh / 2.0f;
    const float left = static_cast<float>(static_cast<int>(pos.x - static_cast<float>(half)) - 5);
    const float right = static_cast<float>(static_cast<int>(pos.x + static_cast<float>(half) + 8.0f) + 5);
    // With a 20 px line, the box runs from edge - 14 to edge + 18. The text is drawn at the edge
    // in the font's current colour.
    const float top = static_cast<float>(static_cast<int>(edge - s * 1.4f / 2.0f));
    const float bottom = static_cast<float>(static_cast<int>(edge + s * 1.8f / 2.0f));
    if (renderer) renderer->RenderBox(left, top, right, bottom, tipBorder, tipFill);
    tipFont->align = 0;
    tipFont->Render(static_cast<int>(pos.x), static_cast<int>(edge), tip.c_str());
}
