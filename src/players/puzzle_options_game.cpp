/*
 * Builds and runs the in-play options screen. The constructor copies the record's colour, volumes
 * and cursor flag into members, creates the widgets and lays them out once around the screen
 * centre. Update asks the colour swatches first, then the volume rows, then OK and Cancel, and
 * returns at the first that reacts, so each frame reports at most one change. Only the OK branch
 * writes the copies back into the record. Render draws the window, ornaments, rows, buttons and
 * swatches in a fixed back-to-front order.
 */
#include "players/puzzle_options_game.h"

#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "players/choice_color.h"
#include "players/screens_shared.h"
#include "players/volume_controls.h"
#include "widgets/button_check.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider.h"
#include "widgets/sprite_engine.h"

namespace GAME {

namespace {

// Prints a volume as a percentage between dashed lines, so 0.3 prints as 30.
void TraceVolume(const char* what, float volume) {
    std::printf("------------------------------------\n%s= %g\n------------------------------------\n", what,
                static_cast<double>(volume * 100.0f));
}

}  // namespace

PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* rec) : JSPRITE(chSTBACK, 0), record(rec) {
    std::printf("PUZZLE_OPTIONS_GAME::PUZZLE_OPTIONS_GAME \n");
    if (!record) {
        // Without a record the screen shows the defaults and OK writes nothing.
        VUZ::ifile.Log("Uncorrect profile in  PUZZLE_OPTIONS_GAME");
    } else {
        color = record->Color;
        music = record->fMusicVolume;
        sound = record->fSoundVolume;
        cursor = record->Cursor != 0;
    }
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    const float x = pos.x, y = pos.y;
    const float W = QuadWidth(), H = QuadHeight();

    TraceVolume("ProFile->fMusicVolume * 100", music);
    musicSlider = MakeVolumeSlider(music, W / 2.5f);
    TraceVolume("ProFile->fSoundVolume * 100", sound);
    soundSlider = MakeVolumeSlider(sound, W / 2.5f);
    cursorBox = new JBUTTONCHK(chPTNS_GM_CHBOX);
    cursorBox->ticked = cursor ? 1 : 0;
    PlaceVolumeRows({*musicSlider, *soundSlider, *cursorBox}, x, y, H);

    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    // The button row sits a quarter of the OK image's height above the window's bottom edge. OK
    // moves left of centre and Cancel right of it by an eighth of their image widths; a 320-pixel
    // image moves 40 px.
    const int by = static_cast<int>(y + H / 2.0f - static_cast<float>(ok->imageSize.y) / 4.0f);
    ok->SetPos(static_cast<int>(x - static_cast<float>(ok->imageSize.x) / 8.0f), by);
    cancel->SetPos(static_cast<int>(x + static_cast<float>(cancel->imageSize.x) / 8.0f), by);

    gear = new JSPRITE(chGEAR, 0);
    fortepiano = new JSPRITE(chFORTEPIANO, 0);
    violin = new JSPRITE(chVIOLIN, 0);
    PlaceOrnaments(*gear, *fortepiano, *violin, chTEXT_SETTINGS_GAME_HEADER, 20.0f, x, y, H);

    colors = new CHOICE_COLOR(color);
    colors->SetPos(c.x - 50, static_cast<int>(static_cast<float>(c.y) + 0.2f * H));
    std::printf("PUZZLE SETTINGS OK\n");
}

PUZZLE_OPTIONS_GAME::~PUZZLE_OPTIONS_GAME() {
    VUZ::ifile.Log("~PUZZLE_OPTIONS_GAME()");
    delete musicSlider;
    delete soundSlider;
    delete cursorBox;
    delete ok;
    delete cancel;
    delete colors;
    delete gear;
    delete fortepiano;
    delete violin;
    VUZ::ifile.Log("~PUZZLE_OPTIONS_GAME()   ok");
}

int PUZZLE_OPTIONS_GAME::Update(int, float) {
    // A negative index means no swatch was picked this frame. Otherwise the swatch's colour
    // replaces the copy and is reported before any other widget is looked at.
    const int swatch = colors->Update();
    if (swatch >= 0) {
        color = colors->Color(swatch);
        return RES_COLOR;
    }
    switch (UpdateVolumeRows({*musicSlider, *soundSlider, *cursorBox}, music, sound, cursor)) {
        case VOLUME_ROW_CHANGE::MUSIC: return RES_MUSIC;
        case VOLUME_ROW_CHANGE::SOUND: return RES_SOUND;
        case VOLUME_ROW_CHANGE::CURSOR: return RES_CURSOR;
        case VOLUME_ROW_CHANGE::NONE: break;
    }
    // OK and Enter take the same path. With no record the copies stay on this screen only, and
    // RES_OK is still returned.
    if (ok->Update(0, 0.0f) == 1 || EnterPressed()) {
        if (record) {
            record->Cursor = cursor ? 1 : 0;
            record->fMusicVolume = music;
            record->fSoundVolume = sound;
            record->Color = color;
        }
        return RES_OK;
    }
    if (cancel->Update(0, 0.0f) == 1 || EscapePressed()) return RES_CANCEL;
    return RES_NOTHING;
}

int PUZZLE_OPTIONS_GAME::Render(int) {
    // The shared translucent layer, when present, is drawn first so that it darkens whatever lies
    // behind the window.
    if (screensShared.blackTranslucent) screensShared.blackTranslucent->Render(0);
    const float x = pos.x, y = pos.y;
    const float W = QuadWidth(), H = QuadHeight();
    JSPRITE::Render(0);
    gear->Render(0);
    violin->Render(0);
    fortepiano->Render(0);
    VUZ::JFONT* comix = screensShared.comix;
    DrawLabel(screensShared.big, 0, x, y - 0.37f * H, chTEXT_SETTINGS_GAME_HEADER);
    const float labelX = x - 0.45f * W;
    RenderVolumeRows({*musicSlider, *soundSlider, *cursorBox}, comix, labelX, y, H);
    ok->Render(0);
    cancel->Render(0);
    // The background label is lined up with the swatch row by reading the colour chooser's current
    // y.
    DrawLabel(comix, 1, labelX, static_cast<float>(colors->Pos().y), chTEXT_SETTINGS_GAME_BACKGROUND);
    colors->Render();
    return 0;
}

}  // namespace GAME
