/*
 * Shows a window for entering a new player's name: a header, a prompt, a text box and OK and
 * Cancel buttons. Update is polled every pass and returns 1 when a name was confirmed and stored
 * in enteredName, -1 on cancel or when the text box gives no string, and 0 otherwise. Render
 * centres the window on the game's centre each pass; SetPos then calls Reset, which lays the
 * buttons and text box out around the window's position.
 */
#include "widgets/name_entry_dialog.h"

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/sound.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"
#include "widgets/text_box.h"

namespace VUZ {

namespace {
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kTextBoxWidth = 400;
}  // namespace

JDIALOGEDIT::JDIALOGEDIT(const char*, const char*, const char* editImage, JFONT* f)
    : JSPRITE(chWINDOWMINI, 0), font(f), textFont(f) {
    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    textBox = new JTEXTBOX(editImage, f);
    textBox->SetWidth(kTextBoxWidth);
    // The children must exist before Reset, which places them.
    Reset();
}

JDIALOGEDIT::~JDIALOGEDIT() {
    delete ok;
    delete cancel;
    delete textBox;
}

void JDIALOGEDIT::Reset() {
    const float x = pos.x;
    const float y = pos.y;
    const float h = QuadHeight();
    // Example: with a window 300 high, the buttons sit at y + 130, 20 pixels above the bottom
    // edge.
    const int buttonY = static_cast<int>(y + h / 2.0f - 40.0f + 20.0f);
    // The button image holds four frames, so imageSize.x / 8 is half a frame: OK is half a frame
    // left of centre, Cancel half a frame right.
    ok->JSPRITE::SetPos(static_cast<int>(x - static_cast<float>(ok->imageSize.x / 8)), buttonY);
    cancel->JSPRITE::SetPos(static_cast<int>(x + static_cast<float>(cancel->imageSize.x / 8)), buttonY);
    // The text box is centred across and its centre sits 50 pixels below the window's position.
    textBox->SetPos(static_cast<float>(static_cast<int>(x - textBox->w / 2.0f)),
                    static_cast<float>(static_cast<int>(y - textBox->h / 2.0f + 50.0f)));
}

void JDIALOGEDIT::SetPos(int x, int y) {
    JSPRITE::SetPos(x, y);
    Reset();
}

int JDIALOGEDIT::Update(int, float) {
    textBox->Update(0, 0.0f);
    ST_INPUT* input = widgets::Input();
    const bool okClicked = ok->Update(0, 0.0f) == 1;
    // OK and Enter are checked first, so on a confirming pass the Cancel button is not updated.
    if (okClicked || (input && input->Key(kEnter) == 1)) {
        if (clickSound) clickSound->Render(0);
        char* name = textBox->GetString();
        // The text box is not cleared in this case, so its text is still there when the dialog is
        // reopened.
        if (!name) return -1;
        enteredName = name;
        textBox->DelAllElement();
        return 1;
    }
    const bool cancelClicked = cancel->Update(0, 0.0f) == 1;
    if (cancelClicked || (input && input->Key(kEscape) == 1)) {
        if (clickSound) clickSound->Render(0);
        textBox->DelAllElement();
        return -1;
    }
    return 0;
}

int JDIALOGEDIT::Render(int) {
    // Because SetPos calls Reset, the buttons and text box follow the game's centre as well.
    if (Game) SetPos(Game->centre.x, Game->centre.y);
    JSPRITE::Render(0);
    const float h = QuadHeight();
    if (JFONT* header = headerFont) {
        header->align = 0;
        header->SetColor(C_FONT_MAIN_COLOR);
        header->Render(static_cast<int>(pos.x), static_cast<int>(pos.y - 0.33f * h + 50.0f),
                       chTEXT_NEW_PLAYER_HEADER);
    }
    if (JFONT* prompt = promptFont) {
        prompt->align = 0;
        prompt->SetColor(C_FONT_MAIN_COLOR);
        prompt->Render(static_cast<int>(pos.x), static_cast<int>(pos.y - 0.12f * h + 50.0f),
                       chTEXT_NEW_PLAYER_PLEASE);
    }
    ok->Render(0);
    cancel->Render(0);
    textBox->Render(0);
    return 0;
}

}  // namespace VUZ
