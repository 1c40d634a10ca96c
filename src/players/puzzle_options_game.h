#pragma once
// The options screen opened during play: music and sound volume, the game's
// own cursor and the background colour of the play area. It edits copies of
// the record's values, reports every change by a code so that the owner can
// preview it, and writes the copies into the record only on OK.
#include "players/player_profile.h"
#include "widgets/sprite.h"

class JBUTTONCHK;
class JBUTTONMAP4;
namespace VUZ {
class JFONT;
class JSLIDER_E;
}  // namespace VUZ

namespace GAME {

class CHOICE_COLOR;

class PUZZLE_OPTIONS_GAME : public JSPRITE {
public:
    enum RESULT : int {
        RES_NOTHING = 0,
        RES_OK = 1,       // the copies, colour included, were written into the record
        RES_CANCEL = -1,  // the record is untouched
        RES_MUSIC = 5,
        RES_SOUND = 6,
        RES_CURSOR = 7,
        RES_COLOR = 8,    // a colour swatch was chosen
    };

    // The caller selects the GUI pack. Laid out once.
    explicit PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* record);
    ~PUZZLE_OPTIONS_GAME() override;

    int Update(int, float) override;
    // 0.
    int Render(int) override;

    float GetMusicVolume() const { return music; }
    float GetSoundVolume() const { return sound; }
    bool GetCursorState() const { return cursor; }
    int GetColor() const { return color; }

    PUZZLE_PLAYER_PROFILE* record = nullptr;  // not owned
    VUZ::JSLIDER_E* musicSlider = nullptr;    // owned
    VUZ::JSLIDER_E* soundSlider = nullptr;    // owned
    JBUTTONCHK* cursorBox = nullptr;          // owned
    JBUTTONMAP4* ok = nullptr;                // owned
    JBUTTONMAP4* cancel = nullptr;            // owned
    CHOICE_COLOR* colors = nullptr;           // owned
    JSPRITE* gear = nullptr;                  // owned
    JSPRITE* fortepiano = nullptr;            // owned
    JSPRITE* violin = nullptr;                // owned

private:
    int color = -1;
    float music = 0.3f;
    float sound = 0.3f;
    bool cursor = true;
};

}  // namespace GAME
