/*
 * Builds and runs the modal trophy board. The constructor loads the window, picture, magnifier and
 * OK button from the pack that is currently selected. It then switches to the trophy pack, creates
 * one TROFEI per record slot at its level, positions each one around the screen centre, and
 * restores the caller's pack and password. Update advances the hover fades and closes on the OK
 * button or Enter. Render draws the trophies in back-to-front order, with all hints last.
 */
#include "players/trophy_panel.h"

#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/input_state.h"
#include "players/player_profile.h"
#include "players/screens_shared.h"
#include "players/trophy.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

namespace VUZ {

namespace {
constexpr int kEnter = 13;
// Colour passed to SetColor for trophies at level 0, so unwon ones look faded.
constexpr unsigned int kDimmed = 0x33FFFFFFu;

// Slots not listed, including out-of-range ones, get the overlord stem. Hint below follows the
// same mapping.
const char* Stem(int slot) {
    switch (slot) {
        case GAME::TROPHY_COLLECTOR: return chTEXT_TROFEI_COLLECTOR_PATH;
        case GAME::TROPHY_JIGSAW_MASTER: return chTEXT_TROFEI_JIGSAW_MASTER_PATH;
        case GAME::TROPHY_ENDURANCE: return chTEXT_TROFEI_ENDURANCE_PATH;
        case GAME::TROPHY_MEDITATION: return chTEXT_TROFEI_MEDITATION_PATH;
        case GAME::TROPHY_INCONSTANCY: return chTEXT_TROFEI_BICH_PATH;
        case GAME::TROPHY_SAGE: return chTEXT_TROFEI_SAGE_PATH;
        default: return chTEXT_TROFEI_OVERLORD_PATH;
    }
}

const char* Hint(int slot) {
    switch (slot) {
        case GAME::TROPHY_COLLECTOR: return chTEXT_TROFEI_COLLECTOR;
        case GAME::TROPHY_JIGSAW_MASTER: return chTEXT_TROFEI_JIGSAW_MASTER;
        case GAME::TROPHY_ENDURANCE: return chTEXT_TROFEI_ENDURANCE;
        case GAME::TROPHY_MEDITATION: return chTEXT_TROFEI_MEDITATION;
        case GAME::TROPHY_INCONSTANCY: return chTEXT_TROFEI_BICH;
        case GAME::TROPHY_SAGE: return chTEXT_TROFEI_SAGE;
        default: return chTEXT_TROFEI_OVERLORD;
    }
}

// A null configured text becomes an empty string, because building a std::string from null is
// undefined.
std::string Text(const char* s) { return s ? s : ""; }

// Where a trophy of image width w stands around the screen centre c.
JST::iPOINT TrophyPlace(int slot, int w, JST::iPOINT c) {
    // Four trophies sit on a top row and three on a bottom row, 20 px apart. For example, with w =
    // 100 and c = (400,300), the top row x values are 220, 340, 460 and 580 at y 200. The bottom
    // row x values are 290, 400 and 510 at y 400.
    const int half = w / 2;
    switch (slot) {
        case GAME::TROPHY_COLLECTOR: return {c.x - half - 10, c.y - 100};
        case GAME::TROPHY_JIGSAW_MASTER: return {c.x + half + 10, c.y - 100};
        case GAME::TROPHY_ENDURANCE: return {c.x + 3 * half + 30, c.y - 100};
        case GAME::TROPHY_MEDITATION: return {c.x - 3 * half - 30, c.y - 100};
        case GAME::TROPHY_INCONSTANCY: return {c.x, c.y + 100};
        case GAME::TROPHY_SAGE: return {c.x + w + 10, c.y + 100};
        default: return {c.x - w - 10, c.y + 100};
    }
}
}  // namespace

// The lord slot uses its stem alone. Every other slot gets stem + level + extension, with levels
// below 1 raised to 1, so level 0 and level 1 name the same image.
std::string TROFEI_PANEL::TrophyImage(int slot, int level) {
    if (slot == GAME::TROPHY_LORD) return Text(Stem(slot));
    return Text(Stem(slot)) + std::to_string(level < 1 ? 1 : level) + Text(chTEXT_TROFEI_EXTENSION);
}

TROFEI_PANEL::TROFEI_PANEL(JFONT* f, GAME::PUZZLE_PLAYER_PROFILE* rec)
    : JSPRITE(chSTBACK, 0), record(rec), font(f) {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    picture = new JSPRITE(chTROFEIPIC, 0);
    magnifier = new JSPRITE(chMagnifer, 0);
    const float h = QuadHeight();
    picture->SetPos(static_cast<int>(pos.x), static_cast<int>(pos.y - 230.0f));
    // Puts the OK button near the window's bottom edge, a quarter of the button's height above it.
    ok->SetPos(c.x, static_cast<int>(static_cast<float>(c.y) + h / 2.0f - static_cast<float>(ok->GetHeight()) / 4.0f));
    magnifier->SetPos(static_cast<int>(pos.x - 80.0f), static_cast<int>(pos.y + h / 2.0f - 60.0f));

    // The trophies come from their own pack; the caller's selection returns after.
    const char* callerPack = ifile.ZipGetCurrentPack();
    const char* callerPass = ifile.ZipGetCurrentPass();
    ifile.ZipSetCurrentPack(C_NAME_PACK_TROFEI);
    ifile.ZipSetCurrentPass(C_PAS_TROFEI);
    for (int slot = 0; slot < GAME::TROPHY_COUNT; ++slot) {
        // With no record, every slot is level 0, so every trophy is dimmed with its level-1 image.
        const int level = record ? record->trofei[slot] : 0;
        const std::string image = TrophyImage(slot, level);
        if (level > 0) std::printf("%s\n", image.c_str());
        TROFEI* t = new TROFEI(image.c_str(), 0);
        if (level == 0) t->SetColor(static_cast<int>(kDimmed));
        t->hint = Text(Hint(slot));
        t->font = font;
        // Placement needs the loaded image width, so it happens after construction.
        const JST::iPOINT at = TrophyPlace(slot, t->imageSize.x, c);
        t->SetPos(at.x, at.y);
        trophies.push_back(t);
    }
    ifile.ZipSetCurrentPack(callerPack);
    ifile.ZipSetCurrentPass(callerPass);
}

TROFEI_PANEL::~TROFEI_PANEL() {
    delete ok;
    delete picture;
    delete magnifier;
    // Owned trophies are freed here; the font and record are not.
    for (TROFEI* t : trophies) delete t;
}

int TROFEI_PANEL::Update(int, float) {
    // Trophies update first so their hover state and fades are current for this frame's Render.
    for (TROFEI* t : trophies) t->Update();
    const ST_INPUT* input = widgets::Input();
    // The button reports 1 only when a press that started on it is released on it.
    const bool clicked = ok->Update(0, 0.0f) == 1;
    if (clicked || (input && input->Key(kEnter) == 1)) {
        GAME::PlayScreenSound(GAME::screensShared.eButton);
        return -1;
    }
    return 0;
}

// Drawing order is screen darkening, window, picture, magnifier, button, header, trophy images,
// then hints. Because hints come last, no later trophy covers an open hint.
int TROFEI_PANEL::Render(int) {
    if (GAME::screensShared.blackTranslucent) GAME::screensShared.blackTranslucent->Render(0);
    JSPRITE::Render(0);
    picture->Render(0);
    magnifier->Render(0);
    ok->Render(0);
    if (JFONT* big = GAME::screensShared.big) {
        big->align = 0;
        big->SetColor(C_FONT_MAIN_COLOR);
        big->Render(static_cast<int>(pos.x), static_cast<int>(pos.y - 255.0f), chTEXT_TROFEI_BOARD_HEADER);
    }
    for (TROFEI* t : trophies) t->Render();
    for (TROFEI* t : trophies) t->RenderHint();
    // Resets the panel font's size after drawing.
    if (font) font->SetSize(1.0f);
    return 0;
}

}  // namespace VUZ
