/*
 * Runs the main menu's settings screen and hosts two sub-screens. The constructor copies the
 * volumes, cursor flag and fast-collector flag from the record and builds the widgets. Reset
 * places them around the screen centre and passes the layout on to an open chooser. While a
 * credits screen or chooser is open, Update gives it the whole frame. Otherwise it checks the
 * volume rows, the fast-collector box, the two sub-screen buttons and then OK and Cancel,
 * returning at the first reported change. Render likewise draws only an open sub-screen over the
 * translucent layer. Only OK writes the copies into the record.
 */
#include "players/puzzle_settings.h"

#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "players/puzzle_authors.h"
#include "players/puzzle_resolution.h"
#include "players/screens_shared.h"
#include "players/volume_controls.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider.h"
#include "widgets/sprite_engine.h"

namespace GAME {

namespace {

// Makes the GUI pack and its password current for the loads that follow. Callers clear the
// selection afterwards.
void SelectGuiPack() {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
}

// Draws the text at the button's position with align 0. Nothing is drawn without a font.
void ButtonLabel(VUZ::JFONT* f, const JBUTTONMAP4& button, const char* text) {
    if (!f) return;
    f->align = 0;
    f->Render(static_cast<int>(button.pos.x), static_cast<int>(button.pos.y), text);
}

}  // namespace

PUZZLE_SETTINGS::PUZZLE_SETTINGS(const char*, const char*, const char*, const char* checkBoxImage, const char*,
                                 const char*, VUZ::JFONT* labelFont, PUZZLE_PLAYER_PROFILE* rec)
    : JSPRITE(chSTBACK, 0), record(rec), font(labelFont) {
    std::printf("PUZZLE_SETTINGS::PUZZLE_SETTINGS \n");
    if (!record) {
        // Without a record the screen shows the defaults and OK writes nothing.
        VUZ::ifile.Log("Uncorrect profile");
    } else {
        music = record->fMusicVolume;
        sound = record->fSoundVolume;
        cursor = record->Cursor != 0;
        fastCollector = record->FastCollector != 0;
    }
    const float w = QuadWidth();
    musicSlider = MakeVolumeSlider(music, w / 2.5f);
    soundSlider = MakeVolumeSlider(sound, w / 2.5f);
    // A null image name falls back to the default check-box image for both boxes.
    cursorBox = new JBUTTONCHK(checkBoxImage ? checkBoxImage : chPTNS_GM_CHBOX);
    fastBox = new JBUTTONCHK(checkBoxImage ? checkBoxImage : chPTNS_GM_CHBOX);
    cursorBox->ticked = cursor ? 1 : 0;
    fastBox->ticked = fastCollector ? 1 : 0;
    modeButton = new JBUTTONMAP4(chBUTTONFLAT);
    creditsButton = new JBUTTONMAP4(chBUTTONFLAT);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    gear = new JSPRITE(chGEAR, 0);
    fortepiano = new JSPRITE(chFORTEPIANO, 0);
    violin = new JSPRITE(chVIOLIN, 0);
    // The caller selected the GUI pack for the loads above, and the selection is cleared once they
    // are done.
    VUZ::ifile.ZipClearSelection();
    Reset();
    std::printf("PUZZLE SETTINGS OK\n");
}

PUZZLE_SETTINGS::~PUZZLE_SETTINGS() {
    VUZ::ifile.Log("~PUZZLE_SETTINGS()");
    // Both sub-screens are deleted here; a closed one is null.
    delete credits;
    delete chooser;
    delete musicSlider;
    delete soundSlider;
    delete cursorBox;
    delete fastBox;
    delete modeButton;
    delete creditsButton;
    delete ok;
    delete cancel;
    delete gear;
    delete fortepiano;
    delete violin;
}

void PUZZLE_SETTINGS::Reset() {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    const float x = pos.x, y = pos.y;
    const float W = QuadWidth(), H = QuadHeight();
    // The sliders are resized as well as moved, so their length stays two fifths of the window
    // width.
    musicSlider->SetTotalSize(W / 2.5f);
    soundSlider->SetTotalSize(W / 2.5f);
    PlaceVolumeRows({*musicSlider, *soundSlider, *cursorBox}, x, y, H);
    // The fast-collector box sits 115 px inside the right edge and 46 px below the centre.
    fastBox->SetPos(static_cast<int>(x + W / 2.0f - 115.0f), static_cast<int>(y + 46.0f));
    const float bw = static_cast<float>(modeButton->imageSize.x);
    modeButton->SetPos(static_cast<int>(x - bw / 8.0f), static_cast<int>(y + 0.25f * H));
    creditsButton->SetPos(static_cast<int>(x + static_cast<float>(creditsButton->imageSize.x) / 8.0f),
                          static_cast<int>(y + 0.25f * H));
    const int by = static_cast<int>(y + H * BUTTONSOKANDCANCELINDENTY);
    ok->SetPos(static_cast<int>(x - static_cast<float>(ok->imageSize.x) / 8.0f), by);
    cancel->SetPos(static_cast<int>(x + static_cast<float>(cancel->imageSize.x) / 8.0f), by);
    PlaceOrnaments(*gear, *fortepiano, *violin, chTEXT_SETTINGS_MENU_HEADER, 40.0f, x, y, H);
    // An open chooser is laid out again together with this screen.
    if (chooser) chooser->Reset();
    std::printf("PUZZLE SETTINGS RESET OK\n");
}

int PUZZLE_SETTINGS::Update(int relayout, float) {
    // An owner passes kRelayout (15) after applying a video mode, so the layout catches up with
    // the new screen size before any widget is checked.
    if (relayout == kRelayout) Reset();

    if (credits) {
        // The credits screen returns 1 to close. Until then this screen does nothing else and
        // reports RES_NOTHING.
        if (credits->Update(0, 0.0f) == 1) {
            delete credits;
            credits = nullptr;
        }
        return RES_NOTHING;
    }
    if (chooser) {
        const int r = chooser->Update(0, 0.0f);
        // 1 (OK without a change, or a kept new mode) and -1 (Cancel) both close the chooser. By
        // then the chooser has left the record's mode as it is to stay.
        if (r == 1 || r == -1) {
            delete chooser;
            chooser = nullptr;
            return RES_NOTHING;
        }
        // 3 and -15 are passed on unchanged so that the owner can switch full screen or apply the
        // record's mode. Any other code is swallowed.
        if (r == RES_CHOOSER_2 || r == RES_FULL_TOGGLED || r == RES_APPLY_MODE) return r;
        return RES_NOTHING;
    }

    switch (UpdateVolumeRows({*musicSlider, *soundSlider, *cursorBox}, music, sound, cursor)) {
        case VOLUME_ROW_CHANGE::MUSIC: return RES_MUSIC;
        case VOLUME_ROW_CHANGE::SOUND: return RES_SOUND;
        case VOLUME_ROW_CHANGE::CURSOR: return RES_CURSOR;
        case VOLUME_ROW_CHANGE::NONE: break;
    }
    // Any nonzero answer counts as a toggle, and the copy is reread from the box's ticked state.
    if (fastBox->Update(0, 0.0f) != 0) {
        fastCollector = fastBox->ticked != 0;
        return RES_FAST_COLLECTOR;
    }

    if (modeButton->Update(0, 0.0f) == 1) {
        PlayScreenSound(screensShared.eButtonDisabled);
        SelectGuiPack();
        // The chooser edits the same record as this screen. Its mode changes land there directly,
        // and this screen's Cancel does not undo them.
        chooser = new PUZZLE_RESOLUTION(font, record);
        VUZ::ifile.ZipClearSelection();
    } else if (creditsButton->Update(0, 0.0f) == 1) {
        // Only one sub-screen opens at a time.
        PlayScreenSound(screensShared.eButtonDisabled);
        SelectGuiPack();
        credits = new PUZZLE_AUTHORS();
        VUZ::ifile.ZipClearSelection();
    }

    // With no record the copies are dropped and RES_OK is still returned.
    if (ok->Update(0, 0.0f) == 1 || EnterPressed()) {
        if (record) {
            record->Cursor = cursor ? 1 : 0;
            record->fMusicVolume = music;
            record->fSoundVolume = sound;
            record->FastCollector = fastCollector ? 1 : 0;
        }
        return RES_OK;
    }
    if (cancel->Update(0, 0.0f) == 1 || EscapePressed()) return RES_CANCEL;
    return RES_NOTHING;
}

int PUZZLE_SETTINGS::Render(int) {
    if (screensShared.blackTranslucent) screensShared.blackTranslucent->Render(0);
    // An open sub-screen replaces the whole settings window, so none of its own widgets are drawn.
    if (credits) {
        credits->Render(0);
        return 0;
    }
    if (chooser) {
        chooser->Render(0);
        return 0;
    }
    const float x = pos.x, y = pos.y;
    const float W = QuadWidth(), H = QuadHeight();
    JSPRITE::Render(0);
    gear->Render(0);
    violin->Render(0);
    fortepiano->Render(0);
    DrawLabel(screensShared.big, 0, x, y - 0.37f * H, chTEXT_SETTINGS_MENU_HEADER);
    const float labelX = x - 0.45f * W;
    RenderVolumeRows({*musicSlider, *soundSlider, *cursorBox}, font, labelX, y, H);
    // Vertically centred on its box's row, as the other box labels are (10 px
    // higher it floated above the box).
    DrawLabel(screensShared.comix, 8, fastBox->pos.x - 50.0f, fastBox->pos.y, chTEXT_SETTINGS_GAME_FAST_COLLECTOR);
    fastBox->Render(0);
    modeButton->Render(0);
    ButtonLabel(font, *modeButton, chTEXT_SETTINGS_MENU_RESOLUTION);
    creditsButton->Render(0);
    ButtonLabel(font, *creditsButton, chTEXT_SETTINGS_MENU_AUTOR);
    ok->Render(0);
    cancel->Render(0);
    return 0;
}

}  // namespace GAME
