/*
 * Builds and runs the help pop-up. The constructor picks the frame and pictures by kind and places
 * them, with the OK button, around the screen centre. Update counts time and closes on OK or
 * Enter, while Render waits for the timer to pass 3 s before drawing and marking the pop-up shown.
 */
#include "game/faq_screen.h"

#include "config/resource_values.h"
#include "game/flow_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

// Kind 0 gets chSTBACK as its frame and every other kind chWINDOWMINI; any kind other than 0 and 2
// is laid out as kind 1.
FAQ_SCREEN::FAQ_SCREEN(int k) : JSPRITE(k == 0 ? chSTBACK : chWINDOWMINI), kind(k) {
    if (kind == 2) {
        // 5 is already past the 3 s that Render waits for, so the pocket pop-up is visible from
        // its first frame.
        timer = 5.0f;
        shown = true;
    }
    const JST::iPOINT c = widgets::ScreenCentre();
    pos = JST::fPOINT(static_cast<float>(c.x), static_cast<float>(c.y));
    const float x = pos.x, y = pos.y;
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    // Pictures sit a quarter of the frame width left of centre; in kind 0 the two sit h/6 above
    // and below it.
    const int px = static_cast<int>(x - w / 4.0f);
    if (kind == 0) {
        first = new JSPRITE(chFAQ_MOUSE);
        first->SetPos(px, static_cast<int>(y - h / 6.0f));
        second = new JSPRITE(chFAQ_MOUSE_2);
        second->SetPos(px, static_cast<int>(y + h / 6.0f));
    } else {
        // Without turning the pop-up explains moving (the second mouse picture and
        // its text): the turning picture and text would teach a move the puzzle
        // does not allow.
        first = new JSPRITE(kind == 2 ? chFAQ_POCKET : chFAQ_MOUSE_2);
        first->SetPos(px, static_cast<int>(y));
    }
    ok = new JBUTTONMAP4(chBUTTON_OK);
    ok->SetPos(static_cast<int>(x), static_cast<int>(y + h * BUTTONSOKANDCANCELINDENTY));
}

FAQ_SCREEN::~FAQ_SCREEN() {
    delete first;
    delete second;
    delete ok;
}

int FAQ_SCREEN::Update(int, float) {
    timer += widgets::FrameTime();
    // Enter closes it also before it has become visible.
    if (ok->Update(0, 0.0f) == 1 || GAME::KeyPressedNow(13)) {
        GAME::PlayFlowSound(GAME::flowShared.eButton);
        return 1;
    }
    return 0;
}

int FAQ_SCREEN::Render(int) {
    // Only Update advances the timer, so a pop-up closed before 3 s is never drawn, and shown
    // stays false unless it was set in the constructor.
    if (timer <= 3.0f) return 0;
    shown = true;
    JSPRITE::Render(0);
    first->Render(0);
    if (second) second->Render(0);
    ok->Render(0);
    const float x = pos.x, y = pos.y;
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    if (VUZ::JFONT* big = GAME::flowShared.big) {
        big->align = 0;
        big->Render(static_cast<int>(x), static_cast<int>(y - (kind == 0 ? 0.4f : 0.25f) * h), chTEXT_FAQ_HEADER);
    }
    if (VUZ::JFONT* font = GAME::flowShared.comix) {
        // Texts start an eighth of the width left of centre, to the right of the pictures' centre;
        // in kind 0 each line takes its picture's y.
        const int tx = static_cast<int>(x - w / 8.0f);
        if (kind == 0) {
            font->align = 7;
            font->Render(tx, static_cast<int>(first->pos.y), chTEXT_FAQ_MOUSE);
            font->align = 7;
            font->Render(tx, static_cast<int>(second->pos.y), chTEXT_FAQ_MOUSE_ROTATION);
        } else if (kind == 2) {
            font->align = 7;
            font->Render(tx, static_cast<int>(y - 20.0f), chTEXT_FAQ_POCKET);
        } else {
            font->align = 7;
            font->Render(tx, static_cast<int>(y), chTEXT_FAQ_MOUSE_ROTATION);
        }
    }
    return 0;
}
