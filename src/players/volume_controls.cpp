/*
 * Builds, places, polls and draws the volume controls that the settings screens share. Sliders
 * hold whole percentages, and MakeVolumeSlider and SliderVolume convert to and from 0..1 volumes.
 * VOLUME_ROWS binds a screen's two sliders and cursor box so the placing, polling and drawing
 * functions all use the same layout. The labels drawn by RenderVolumeRows follow the rows'
 * heights, so PlaceVolumeRows should run first.
 */
#include "players/volume_controls.h"

#include <algorithm>
#include <cmath>

#include "config/resource_values.h"
#include "players/screens_shared.h"
#include "widgets/button_check.h"
#include "widgets/font.h"
#include "widgets/slider.h"

namespace GAME {

VUZ::JSLIDER_E* MakeVolumeSlider(float volume, float length) {
    auto* slider = new VUZ::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    slider->SetTotalSize(length);
    // A non-finite volume shows as 0; otherwise values outside the range are clamped, so 1.4 shows
    // 100.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // The whole percent below the volume, allowing for float error: 0.53
    // times 100 is 52.99998 in floats, and the slider would show one below
    // the volume the player set.
    slider->SetValue(static_cast<int>(v * 100.0f + 0.001f));
    return slider;
}

// A slider value of 53 gives 0.53.
float SliderVolume(const VUZ::JSLIDER_E& slider) { return slider.GetValue() / 100.0f; }

void PlaceVolumeRows(const VOLUME_ROWS& rows, float x, float y, float H) {
    // The slider y values are cut to whole pixels. The cursor box uses the integer SetPos, so its
    // coordinates are truncated as well.
    rows.music.SetPos(x - 50.0f, static_cast<float>(static_cast<int>(y - 0.2f * H)));
    rows.sound.SetPos(x - 50.0f, static_cast<float>(static_cast<int>(y - 0.05f * H)));
    rows.cursor.SetPos(static_cast<int>(x - 50.0f), static_cast<int>(y + 46.0f));
}

VOLUME_ROW_CHANGE UpdateVolumeRows(const VOLUME_ROWS& rows, float& music, float& sound, bool& cursor) {
    // Only one row can change per call. Once a row reports a change, the rows after it are not
    // polled that frame.
    if (rows.music.Update(0, 0.0f) != 0) {
        music = SliderVolume(rows.music);
        return VOLUME_ROW_CHANGE::MUSIC;
    }
    if (rows.sound.Update(0, 0.0f) != 0) {
        sound = SliderVolume(rows.sound);
        // Plays the selection sound so the player hears the new sound level.
        PlayScreenSound(screensShared.ePuzzleSelection);
        return VOLUME_ROW_CHANGE::SOUND;
    }
    if (rows.cursor.Update(0, 0.0f) != 0) {
        cursor = rows.cursor.ticked != 0;
        return VOLUME_ROW_CHANGE::CURSOR;
    }
    return VOLUME_ROW_CHANGE::NONE;
}

void RenderVolumeRows(const VOLUME_ROWS& rows, VUZ::JFONT* font, float labelX, float y, float H) {
    DrawLabel(font, 7, labelX, y - 0.2f * H, chTEXT_SETTINGS_GAME_MUSIC);
    rows.music.Render(0);
    DrawLabel(font, 7, labelX, y - 0.05f * H, chTEXT_SETTINGS_GAME_SOUND);
    rows.sound.Render(0);
    // The cursor label takes the box's current y, so it moves with wherever PlaceVolumeRows put
    // the box.
    DrawLabel(font, 7, labelX, rows.cursor.pos.y, chTEXT_SETTINGS_GAME_CURSOR);
    rows.cursor.Render(0);
}

void DrawLabel(VUZ::JFONT* font, int align, float x, float y, const char* text) {
    if (!font) return;
    font->align = align;
    font->SetColor(C_FONT_MAIN_COLOR);
    font->Render(static_cast<int>(x), static_cast<int>(y), text);
}

void PlaceOrnaments(JSPRITE& gear, JSPRITE& fortepiano, JSPRITE& violin, const char* header, float gap, float x,
                    float y, float H) {
    // Without the big font the header width counts as 0. For example, with a 200 px header, a 40
    // px gear and gap 10, the gear sits at x + 100 + 20 + 10 = x + 130.
    const float headerW = screensShared.big ? static_cast<float>(screensShared.big->GetStringLenght(header)) : 0.0f;
    gear.SetPos(static_cast<int>(x + headerW / 2.0f + static_cast<float>(gear.imageSize.x) / 2.0f + gap),
                static_cast<int>(y - 0.37f * H));
    fortepiano.SetPos(static_cast<int>(x - 130.0f), static_cast<int>(y - 0.05f * H));
    violin.SetPos(static_cast<int>(x - 130.0f), static_cast<int>(y - 0.2f * H));
}

}  // namespace GAME
