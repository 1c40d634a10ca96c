/*
 * Keeps four clickable white swatches, each with a chip of its background colour, and the index of
 * the selected one. The constructor loads the chip first and then switches to the menu pack for
 * the swatches and shadow, clearing the selection afterwards. Update takes the selection from the
 * first swatch reporting input, and Render draws shadow, swatch and chip for each slot in that
 * order.
 */
#include "players/choice_color.h"

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "widgets/button.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {
constexpr int kSwatchSide = 75;
constexpr int kChipW = 51, kChipH = 55;
constexpr int kShadowOffset = 8;
}  // namespace

CHOICE_COLOR::CHOICE_COLOR(int current) : pos(0, 0) {
    colors[0] = C_COLOR_BACKGROUND_0;
    colors[1] = C_COLOR_BACKGROUND_1;
    colors[2] = C_COLOR_BACKGROUND_2;
    colors[3] = C_COLOR_BACKGROUND_3;
    selected = 0;
    for (int i = 0; i < kCount; ++i) {
        if (colors[i] == current) {
            selected = i;
            break;
        }
    }
    chip = new JSPRITE(chFrontColor, 0);  // through the caller's pack
    chip->SetSizePix(kChipW, kChipH);
    chip->SetHotSpot(kChipW / 2, kChipH / 2);

    // The switch comes only after the chip is made, so the chip still loads from the pack the
    // caller selected.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_MENU);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_MENY);
    for (JBUTTON*& swatch : swatches) {
        swatch = new JBUTTON(chWhitePlain);
        swatch->SetSizePix(kSwatchSide, kSwatchSide);
        swatch->SetHotSpot(kSwatchSide / 2, kSwatchSide / 2);
    }
    shadow = new JSPRITE(chQShadow, 0);
    shadow->SetSizePix(kSwatchSide, kSwatchSide);
    shadow->SetHotSpot(kSwatchSide / 2, kSwatchSide / 2);
    VUZ::ifile.ZipClearSelection();
}

CHOICE_COLOR::~CHOICE_COLOR() {
    for (JBUTTON* swatch : swatches) delete swatch;
    delete chip;
    delete shadow;
}

void CHOICE_COLOR::SetPos(int x, int y) {
    pos = JST::iPOINT(x, y);
    for (int i = 0; i < kCount; ++i) swatches[i]->SetPos(x + kSpacing * i, y);
}

int CHOICE_COLOR::Update() {
    for (int i = 0; i < kCount; ++i) {
        // Swatches are checked left to right and the loop stops at the first hit, so later
        // swatches are not updated that frame.
        if (swatches[i]->Update(0, 0.0f) != 0) {
            selected = i;
            return i;
        }
    }
    return -1;
}

void CHOICE_COLOR::Render() {
    for (int i = 0; i < kCount; ++i) {
        const JSPRITE* s = swatches[i];
        // The shadow goes first, 8 pixels down and right: a swatch at (200, 300) gets its shadow
        // at (208, 308).
        if (i == selected) shadow->Render(s->pos.x + kShadowOffset, s->pos.y + kShadowOffset);
        swatches[i]->Render(0);
        chip->SetColor(colors[i]);
        chip->Render(s->pos.x, s->pos.y);
    }
}

}  // namespace GAME
