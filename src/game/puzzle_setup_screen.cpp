/*
 * The bottom strip where a puzzle's options are chosen before play: a piece-count slider, a
 * distortion slider, a rotation checkbox, and OK and Cancel. The constructor builds every widget
 * from the GUI pack, crops the strip texture and sets the count range. Update polls the widgets in
 * a fixed order and returns the first event it finds. Render prints values the caller passes in.
 * Reset places everything relative to the screen centre and the strip, and the getters read the
 * widgets' state.
 */
#include "game/puzzle_setup_screen.h"

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "game/game_globals.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider.h"
#include "widgets/sprite.h"
#include "widgets/sprite_engine.h"

PUZZLE_IMG_HCANGE_SCREEN::PUZZLE_IMG_HCANGE_SCREEN() {
    // Taken once here and possibly null; the Enter and Esc checks are then skipped.
    input = widgets::Input();
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    strip = new JSPRITE(chSTBACK);
    // Uses only the top third of the texture: a 1024×600 texture is drawn 1024×199, matching the
    // 0.333 texel bound below.
    strip->SetSizePix(strip->GetMyTexWidth(), static_cast<int>(0.333f * static_cast<float>(strip->GetMyTexHeight())));
    strip->SetTexelCoord(0.0f, 0.0f, 1.0f, 0.333f);
    // A centred hot spot lets Reset place the strip by its middle.
    strip->CalculateHotSpot(VUZ::JENUM::HS_CENTER);
    count = new VUZ::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    // Only the count slider gets a range here.
    count->SetMaxMin(kMinCount, kMaxCount);
    distortion = new VUZ::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    rotation = new JBUTTONCHK(chPTNS_GM_CHBOX_ROT);
    rotation->ticked = 0;
    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    rotationLabel = new JSPRITE(chROTATION_TEXT);
    VUZ::ifile.ZipClearSelection();
    Reset();
}

PUZZLE_IMG_HCANGE_SCREEN::~PUZZLE_IMG_HCANGE_SCREEN() {
    delete strip;
    delete count;
    delete distortion;
    delete rotation;
    delete ok;
    delete cancel;
    delete rotationLabel;
}

int PUZZLE_IMG_HCANGE_SCREEN::Update() {
    strip->Update(0, 0.0f);
    const bool okClicked = ok->Update(0, 0.0f) != 0;
    // OK is polled before Cancel, and the sliders and checkbox are not polled in a frame that ends
    // with OK or Cancel.
    if (okClicked || (input && input->Key(13) == 1)) return RES_OK;
    const bool cancelClicked = cancel->Update(0, 0.0f) != 0;
    if (cancelClicked || (input && input->Key(27) == 1)) {
        GAME::Play(eButton);
        return RES_CANCEL;
    }
    // The first widget that changes returns at once, so later widgets are not polled that frame.
    if (count->Update(0, 0.0f) != 0) return RES_CHANGED;
    if (distortion->Update(0, 0.0f) != 0) return RES_CHANGED;
    if (rotation->Update(0, 0.0f) != 0) return RES_CHANGED;
    return RES_NOTHING;
}

// distort and pieces come from the caller, not from the sliders.
void PUZZLE_IMG_HCANGE_SCREEN::Render(int distort, int pieces) {
    strip->Render(0);
    rotationLabel->Render(0);
    if (comix) {
        comix->align = 7;
        // With the right-bottom hot spot set in Reset, pos is the label's bottom-right corner, so
        // the text starts left of and above it.
        comix->Render(static_cast<int>(rotationLabel->pos.x - 0.9f * static_cast<float>(rotationLabel->GetMyTexWidth()) - 35.0f),
                      static_cast<int>(rotationLabel->pos.y - 0.86f * static_cast<float>(rotationLabel->GetMyTexHeight())),
                      "%s: %s", chTEXT_DIALOG_WIN_ROTATION,
                      rotation->ticked ? chTEXT_DIALOG_WIN_YES : chTEXT_DIALOG_WIN_NO);
    }
    ok->Render(0);
    cancel->Render(0);
    count->Render(0);
    if (comix)
        comix->Render(static_cast<int>(count->startX + 20.0f), static_cast<int>(count->startY - 1.5f * count->imageH),
                      chTEXT_IMG_CHANGE_SCREEN_COUNT, pieces);
    distortion->Render(0);
    if (comix)
        comix->Render(static_cast<int>(distortion->startX + 20.0f),
                      static_cast<int>(distortion->startY - 1.5f * count->imageH), chTEXT_IMG_CHANGE_SCREEN_DISTORT,
                      distort);
    rotation->Render(0);
}

void PUZZLE_IMG_HCANGE_SCREEN::Reset() {
    // Without a game object W and H are 0 and everything is placed around the origin.
    const int W = Game ? Game->GetScreenWidth() : 0;
    const int H = Game ? Game->GetScreenHeight() : 0;
    const float stripH = strip->QuadHeight();
    // Bottom-aligned: with H 768 and a strip 200 high, the centre is at 668.
    strip->SetPos(W / 2, H - static_cast<int>(stripH) / 2);
    const int sw = static_cast<int>(strip->QuadWidth());
    const float yc = static_cast<float>(H) - 0.5f * stripH;
    // OK and Cancel share a row 75 px below the strip's centre line.
    const int okY = static_cast<int>(yc + 75.0f);
    ok->SetPos(W / 2 + sw / 4 + 50, okY);
    // Cancel sits right of OK, offset by OK's height.
    cancel->SetPos(W / 2 + sw / 4 + ok->GetHeight() + 50, okY);
    // With W and sw both 1024, the track starts at x 102.4 and is 460.8 long.
    count->SetPos(static_cast<float>(W / 2) - 0.4f * static_cast<float>(sw), yc + 0.7f * count->imageH + 45.0f);
    count->SetTotalSize(0.45f * static_cast<float>(sw));
    // The distortion slider stands in the strip's upper half, 75 px above
    // where "yc - 0.7 h + 60" would put it: there it lay within 1.4 h - 15 of
    // the count slider, so the count label, 1.5 h above its own track, was
    // printed over the distortion slider. From here the count label lies
    // between the two sliders, next to its own.
    distortion->SetPos(static_cast<float>(W / 2) - 0.4f * static_cast<float>(sw),
                       yc - 0.7f * distortion->imageH - 15.0f);
    distortion->SetTotalSize(0.45f * static_cast<float>(sw));
    rotation->SetPos(W / 2 + sw / 8 + 30, static_cast<int>(yc + 30.0f - 13.0f));
    // The right-bottom hot spot makes the label end at the checkbox's x, 23 px above it.
    rotationLabel->CalculateHotSpot(VUZ::JENUM::HS_RIGHT_BOTTOM);
    rotationLabel->SetPos(static_cast<int>(rotation->pos.x), static_cast<int>(rotation->pos.y - 23.0f));
}

// The slider value is truncated toward zero.
int PUZZLE_IMG_HCANGE_SCREEN::GetCount() const { return static_cast<int>(count->GetValue()); }
float PUZZLE_IMG_HCANGE_SCREEN::GetDistort() const { return distortion->GetValue(); }
bool PUZZLE_IMG_HCANGE_SCREEN::GetRotAccept() const { return rotation->ticked != 0; }
// Returns the strip's height; the name says width.
int PUZZLE_IMG_HCANGE_SCREEN::GetWidth() const { return static_cast<int>(strip->QuadHeight()); }
