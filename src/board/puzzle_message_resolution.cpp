#include "board/puzzle_message_resolution.h"

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "widgets/button_act.h"
#include "widgets/font.h"

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION() : JSPRITE(chWINDOWMINI) {
    ok = new BUTTONACT(chBUTTON_OK, nullptr);
    cancel = new BUTTONACT(chBUTTON_CANCEL, nullptr);
    Reset();
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() {
    delete ok;
    delete cancel;
}

void PUZZLE_MESSAGE_RESOLUTION::Reset() {
    const JST::iPOINT c = GAME::PUZZLE_PIECES_SYSTEM::ScreenCentre();
    SetPos(c.x, c.y);
    const float y = static_cast<float>(c.y) + QuadHeight() * BUTTONSOKANDCANCELINDENTY;
    ok->SetPos(static_cast<int>(static_cast<float>(c.x) - ok->QuadWidth() / 8.0f), static_cast<int>(y));
    cancel->SetPos(static_cast<int>(static_cast<float>(c.x) + cancel->QuadWidth() / 8.0f), static_cast<int>(y));
}

int PUZZLE_MESSAGE_RESOLUTION::Update() {
    if (cancel->Update(0, 0.0f) == 1) {
        GAME::PlaySound(GAME::boardShared.eButton);
        return -1;
    }
    if (ok->Update(0, 0.0f) == 1) {
        GAME::PlaySound(GAME::boardShared.eButton);
        return 1;
    }
    return 0;
}

void PUZZLE_MESSAGE_RESOLUTION::Render() {
    JSPRITE::Render(0);
    ok->Render(0);
    cancel->Render(0);
    if (VUZ::JFONT* font = GAME::boardShared.comix) {
        // Centring puts the first line's middle on the point; the text has
        // several lines, so the point is lifted by half of the lines below
        // the first to centre the whole block on the window.
        const char* text = chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES;
        const float below = static_cast<float>(font->GetStringHeight(text) - font->lineHeight);
        font->align = 0;
        font->Render(static_cast<int>(pos.x), static_cast<int>(pos.y - 0.5f * below * font->GetSize()), text);
    }
}
