/*
 * Pairs one configured check box with a text label 30 pixels to its right; SetPos moves both,
 * Update and the tick state go to the box, and Render draws the label only when a font was given.
 */
#include "players/chebox_text.h"

#include "config/resource_values.h"
#include "widgets/button_check.h"
#include "widgets/font.h"

namespace GAME {

CHEBOX_TEXT::CHEBOX_TEXT(const std::string& text, VUZ::JFONT* labelFont)
    : font(labelFont), box(new JBUTTONCHK(chPTNS_GM_CHBOX)), label(text), pos(0, 0) {
    box->ticked = 0;
    box->SetPos(0, 0);
}

CHEBOX_TEXT::~CHEBOX_TEXT() { delete box; }

void CHEBOX_TEXT::SetPos(int x, int y) {
    pos = JST::iPOINT(x, y);
    box->SetPos(x, y);
}

int CHEBOX_TEXT::Update() { return box->Update(0, 0.0f); }

void CHEBOX_TEXT::Render() {
    box->Render(0);
    if (!font) return;
    font->align = 7;
    // A configured text (a format string), followed at most by digits.
    font->Render(pos.x + 30, pos.y, label.c_str());
}

// Any nonzero tick value of the box counts as ticked; SetTicked only ever writes 0 or 1.
bool CHEBOX_TEXT::Ticked() const { return box->ticked != 0; }
void CHEBOX_TEXT::SetTicked(bool on) { box->ticked = on ? 1 : 0; }

}  // namespace GAME
