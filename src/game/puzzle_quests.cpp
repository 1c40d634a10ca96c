/*
 * A modal OK/Cancel window drawn over a dimmed screen. The window is a sprite that owns a picture
 * and two buttons. Reset centres it on the screen and places the children around that centre.
 * Update turns a button click or a key press into 1 or -1 and plays the button sound. The quit and
 * save subclasses only choose the picture and the text.
 */
#include "game/puzzle_quests.h"

#include "config/resource_values.h"
#include "game/flow_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

PUZZLE_QUEST::PUZZLE_QUEST(const char* pictureImage, const char* questionText)
    : JSPRITE(chWINDOWMINI), text(questionText ? questionText : "") {
    picture = new JSPRITE(pictureImage);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    // Runs last because it positions the children created just above.
    Reset();
}

PUZZLE_QUEST::~PUZZLE_QUEST() {
    delete picture;
    delete ok;
    delete cancel;
}

void PUZZLE_QUEST::Reset() {
    const JST::iPOINT c = widgets::ScreenCentre();
    pos = JST::fPOINT(static_cast<float>(c.x), static_cast<float>(c.y));
    const float x = pos.x, y = pos.y;
    const float w = static_cast<float>(imageSize.x), h = static_cast<float>(imageSize.y);
    // The picture sits left of centre by a quarter of the window width: with a 400-wide window
    // centred at x 640, it lands at x 540.
    picture->SetPos(static_cast<int>(x - w / 4.0f), static_cast<int>(y));
    const auto place = [&](JBUTTONMAP4* b, float side) {
        const float bw = static_cast<float>(b->imageSize.x), bh = static_cast<float>(b->imageSize.y);
        // OK goes left and Cancel right, each an eighth of its own width from centre. The y is
        // centre plus half the window height minus a quarter of the button height: with y 360, h
        // 300 and bh 80, that gives 490.
        b->SetPos(static_cast<int>(x + side * bw / 8.0f), static_cast<int>(y + h / 2.0f - bh / 4.0f));
    };
    place(ok, -1.0f);
    place(cancel, 1.0f);
}

int PUZZLE_QUEST::Update(int, float) {
    // OK is polled first, so when both fire in the same frame OK wins and Cancel is not polled.
    if (ok->Update(0, 0.0f) == 1 || GAME::KeyPressedNow(13)) {
        GAME::PlayFlowSound(GAME::flowShared.eButton);
        return 1;
    }
    if (cancel->Update(0, 0.0f) == 1 || GAME::KeyPressedNow(27)) {
        GAME::PlayFlowSound(GAME::flowShared.eButton);
        return -1;
    }
    return 0;
}

int PUZZLE_QUEST::Render(int) {
    // The dimmer is drawn before the window so that it lies underneath it.
    if (GAME::flowShared.blackTranslucent) GAME::flowShared.blackTranslucent->Render(0);
    JSPRITE::Render(0);
    picture->Render(0);
    if (VUZ::JFONT* font = GAME::flowShared.big) {
        font->SetColor(C_FONT_MAIN_COLOR);
        font->align = 7;
        font->Render(static_cast<int>(picture->pos.x) + picture->imageSize.x / 2, static_cast<int>(pos.y), text);
    }
    ok->Render(0);
    cancel->Render(0);
    return 1;
}

PUZZLE_QUIT_QUEST::PUZZLE_QUIT_QUEST() : PUZZLE_QUEST(chEXITQ, chTEXT_EXIT_GAME) {}

PUZZLE_SAVE_QUEST::PUZZLE_SAVE_QUEST() : PUZZLE_QUEST(chSAVELOGO, chTEXT_SAVE_PUZZLE) {}
