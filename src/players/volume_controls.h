#pragma once
// Pieces the settings and options screens share: the volume sliders and the
// volume copies they edit, the rows of music, sound and cursor controls, the
// labels and the ornaments beside them.
class JBUTTONCHK;
class JSPRITE;
namespace VUZ {
class JFONT;
class JSLIDER_E;
}  // namespace VUZ

namespace GAME {

// A volume slider of the configured images showing volume (0..1) as its whole
// percentage (float error allowed for); length is the track length.
VUZ::JSLIDER_E* MakeVolumeSlider(float volume, float length);
// The slider's value as a volume 0..1.
float SliderVolume(const VUZ::JSLIDER_E& slider);

// The music slider, the sound slider and the cursor box of a screen whose
// window is centred at (x, y) and H high.
struct VOLUME_ROWS {
    VUZ::JSLIDER_E& music;
    VUZ::JSLIDER_E& sound;
    JBUTTONCHK& cursor;
};

// Places the rows: both sliders start 50 px left of the centre, the music
// one 0.2 H above it, the sound one 0.05 H above; the cursor box 46 px below.
void PlaceVolumeRows(const VOLUME_ROWS& rows, float x, float y, float H);

// Which row a poll changed.
enum class VOLUME_ROW_CHANGE { NONE, MUSIC, SOUND, CURSOR };
// Polls the music slider, the sound slider and the cursor box in that order
// and stops at the first that changes, copying its new value; a sound change
// plays the selection sound.
VOLUME_ROW_CHANGE UpdateVolumeRows(const VOLUME_ROWS& rows, float& music, float& sound, bool& cursor);

// Draws the rows, each after its label (the font's alignment 7, at labelX).
void RenderVolumeRows(const VOLUME_ROWS& rows, VUZ::JFONT* font, float labelX, float y, float H);

// A text in the main font colour with the given alignment; nothing without a
// font.
void DrawLabel(VUZ::JFONT* font, int align, float x, float y, const char* text);

// The ornaments: the gear `gap` px past the right end of the header (drawn
// with the big font, centred 0.37 H above the centre), the piano and the
// violin 130 px left of the centre on the sound and the music row.
void PlaceOrnaments(JSPRITE& gear, JSPRITE& fortepiano, JSPRITE& violin, const char* header, float gap, float x,
                    float y, float H);

}  // namespace GAME
