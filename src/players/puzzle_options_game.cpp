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

void TraceVolume(const char* what, float volume) {
    std::printf("------------------------------------\n%s= %g\n------------------------------------\n", what,
                static_cast<double>(volume * 100.0f));
}

void RowLabel(VUZ::JFONT* f, int align, float x, float y, const char* text) {
    if (!f) return;
    f->align = align;
    f->SetColor(C_FONT_MAIN_COLOR);
    f->Render(static_cast<int>(x), static_cast<int>(y), text);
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
    musicSlider->SetPos(x - 50.0f, static_cast<float>(static_cast<int>(y - 0.2f * H)));
    TraceVolume("ProFile->fSoundVolume * 100", sound);
    soundSlider = MakeVolumeSlider(sound, W / 2.5f);
    soundSlider->SetPos(x - 50.0f, static_cast<float>(static_cast<int>(y - 0.05f * H)));

    cursorBox = new JBUTTONCHK(chPTNS_GM_CHBOX);
    cursorBox->ticked = cursor ? 1 : 0;
    cursorBox->SetPos(static_cast<int>(x - 50.0f), static_cast<int>(y + 46.0f));

    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    const int by = static_cast<int>(y + H / 2.0f - static_cast<float>(ok->imageSize.y) / 4.0f);
    ok->SetPos(static_cast<int>(x - static_cast<float>(ok->imageSize.x) / 8.0f), by);
    cancel->SetPos(static_cast<int>(x + static_cast<float>(cancel->imageSize.x) / 8.0f), by);

    gear = new JSPRITE(chGEAR, 0);
    fortepiano = new JSPRITE(chFORTEPIANO, 0);
    violin = new JSPRITE(chVIOLIN, 0);
    const float headerW =
        screensShared.big ? static_cast<float>(screensShared.big->GetStringLenght(chTEXT_SETTINGS_GAME_HEADER)) : 0.0f;
    gear->SetPos(static_cast<int>(x + headerW / 2.0f + static_cast<float>(gear->imageSize.x) / 2.0f + 20.0f),
                 static_cast<int>(y - 0.37f * H));
    fortepiano->SetPos(static_cast<int>(x - 130.0f), static_cast<int>(y - 0.05f * H));
    violin->SetPos(static_cast<int>(x - 130.0f), static_cast<int>(y - 0.2f * H));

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
    const int swatch = colors->Update();
    if (swatch >= 0) {
        color = colors->Color(swatch);
        return RES_COLOR;
    }
    if (musicSlider->Update(0, 0.0f) != 0) {
        music = SliderVolume(*musicSlider);
        return RES_MUSIC;
    }
    if (soundSlider->Update(0, 0.0f) != 0) {
        sound = SliderVolume(*soundSlider);
        PlayScreenSound(screensShared.ePuzzleSelection);
        return RES_SOUND;
    }
    if (cursorBox->Update(0, 0.0f) != 0) {
        cursor = cursorBox->ticked != 0;
        return RES_CURSOR;
    }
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
    if (screensShared.blackTranslucent) screensShared.blackTranslucent->Render(0);
    const float x = pos.x, y = pos.y;
    const float W = QuadWidth(), H = QuadHeight();
    JSPRITE::Render(0);
    gear->Render(0);
    violin->Render(0);
    fortepiano->Render(0);
    VUZ::JFONT* comix = screensShared.comix;
    RowLabel(screensShared.big, 0, x, y - 0.37f * H, chTEXT_SETTINGS_GAME_HEADER);
    const float labelX = x - 0.45f * W;
    RowLabel(comix, 7, labelX, y - 0.2f * H, chTEXT_SETTINGS_GAME_MUSIC);
    musicSlider->Render(0);
    RowLabel(comix, 7, labelX, y - 0.05f * H, chTEXT_SETTINGS_GAME_SOUND);
    soundSlider->Render(0);
    RowLabel(comix, 7, labelX, cursorBox->pos.y, chTEXT_SETTINGS_GAME_CURSOR);
    cursorBox->Render(0);
    ok->Render(0);
    cancel->Render(0);
    RowLabel(comix, 1, labelX, static_cast<float>(colors->Pos().y), chTEXT_SETTINGS_GAME_BACKGROUND);
    colors->Render();
    return 0;
}

}  // namespace GAME
