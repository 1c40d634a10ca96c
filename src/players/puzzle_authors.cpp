/*
 * Runs the credits screen: the window sprite centred on screen, with a picture in its left half
 * and an OK button below. Update reports 1 when OK is clicked or Enter is pressed, and Render
 * draws the credits text in a column right of centre.
 */
#include "players/puzzle_authors.h"

#include "config/resource_values.h"
#include "players/screens_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

namespace GAME {

// Pixel offsets above the window centre for the header and the two company blocks: with y 300 they
// land at 45, 100 and 220.
int startText = 255;
int startTextCompany1 = 200;
int startTextCompany2 = 80;

PUZZLE_AUTHORS::PUZZLE_AUTHORS() : JSPRITE(chSTBACK, 0) {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    picture = new JSPRITE(chAUTOR_PIC, 0);
    // The picture is centred a quarter of the window's width left of centre.
    picture->SetPos(static_cast<int>(pos.x - QuadWidth() / 4.0f), c.y);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    ok->SetPos(c.x, static_cast<int>(pos.y + QuadHeight() * BUTTONSOKANDCANCELINDENTY));
}

PUZZLE_AUTHORS::~PUZZLE_AUTHORS() {
    delete picture;
    delete ok;
}

int PUZZLE_AUTHORS::Update(int, float) {
    if (ok->Update(0, 0.0f) == 1 || EnterPressed()) {
        PlayScreenSound(screensShared.eButton);
        return 1;
    }
    return 0;
}

namespace {
void Centred(VUZ::JFONT* f, float x, float y, const char* text) {
    if (!f) return;
    f->align = 0;
    f->Render(static_cast<int>(x), static_cast<int>(y), text);
}
}  // namespace

int PUZZLE_AUTHORS::Render(int) {
    JSPRITE::Render(0);
    picture->Render(0);
    VUZ::JFONT* big = screensShared.big;
    VUZ::JFONT* comix = screensShared.comix;
    const float x = pos.x, y = pos.y;
    // The text column lies a fifth of the width right of centre. Each company block has its name
    // first, then the role 40 and the person 65 pixels below.
    const float t = x + QuadWidth() / 5.0f;
    Centred(big, x, y - static_cast<float>(startText), chTEXT_AUTHORS_HEADER);
    const float c1 = y - static_cast<float>(startTextCompany1);
    Centred(big, t, c1, chTEXT_AUTHORS_COMPANY_1);
    Centred(comix, t, c1 + 40.0f, chTEXT_AUTHORS_ARTIST);
    Centred(comix, t, c1 + 65.0f, chTEXT_AUTHORS_ARTIST_NAME);
    const float c2 = y - static_cast<float>(startTextCompany2);
    Centred(big, t, c2, chTEXT_AUTHORS_COMPANY_2);
    Centred(comix, t, c2 + 40.0f, chTEXT_AUTHORS_PROGRAMMER);
    Centred(comix, t, c2 + 65.0f, chTEXT_AUTHORS_PROGRAMMER_NAME);
    Centred(comix, t, c2 + 160.0f, chTEXT_AUTHORS_MANAGER);
    Centred(comix, t, c2 + 185.0f, chTEXT_AUTHORS_MANAGER_NAME);
    if (chTEXT_COPYRIGHT1 && chTEXT_COPYRIGHT1[0] != '\0')
        Centred(comix, x + static_cast<float>(COPYRIGHT_POS_X), y + static_cast<float>(COPYRIGHT_POS_Y),
                chTEXT_COPYRIGHT1);
    ok->Render(0);
    return 0;
}

}  // namespace GAME
