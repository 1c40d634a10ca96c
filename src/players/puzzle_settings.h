#pragma once
// The main menu's settings screen: music and sound volume, the game's own
// cursor, the fast collector, and buttons that open the video-mode chooser and
// the credits screen as sub-screens of its own. It edits copies of the
// record's values, reports every change by a code so that the owner can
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

class PUZZLE_AUTHORS;
class PUZZLE_RESOLUTION;

class PUZZLE_SETTINGS : public JSPRITE {
public:
    // Result codes of Update.
    enum RESULT : int {
        RES_NOTHING = 0,
        RES_OK = 1,              // the copies were written into the record
        RES_CANCEL = -1,         // the record is untouched
        RES_MUSIC = 5,           // the music copy changed
        RES_SOUND = 6,           // the sound copy changed
        RES_CURSOR = 7,          // the cursor box was toggled
        RES_FAST_COLLECTOR = 8,  // the fast-collector box was toggled
        RES_CHOOSER_2 = 2,       // passed on from the chooser
        RES_FULL_TOGGLED = 3,    // passed on: the chooser's full-screen box
        RES_APPLY_MODE = -15,    // passed on: apply the record's video mode
    };
    // Update's int that asks for a new layout first (after a mode change).
    static constexpr int kRelayout = 15;

    // Of the six image names only the fourth (the check boxes') is used.
    // The caller selects the GUI pack; the selection is cleared afterwards.
    PUZZLE_SETTINGS(const char*, const char*, const char*, const char* checkBoxImage, const char*,
                    const char*, VUZ::JFONT* labelFont, PUZZLE_PLAYER_PROFILE* record);
    ~PUZZLE_SETTINGS() override;

    int Update(int relayout, float) override;
    // 0.
    int Render(int) override;
    void Reset();

    float GetMusicVolume() const { return music; }
    float GetSoundVolume() const { return sound; }
    bool GetCursorState() const { return cursor; }
    bool GetFastCollector() const { return fastCollector; }

    PUZZLE_RESOLUTION* Chooser() const { return chooser; }
    PUZZLE_AUTHORS* Credits() const { return credits; }

    PUZZLE_PLAYER_PROFILE* record = nullptr;  // not owned
    VUZ::JFONT* font = nullptr;               // labels, not owned
    VUZ::JSLIDER_E* musicSlider = nullptr;    // owned
    VUZ::JSLIDER_E* soundSlider = nullptr;    // owned
    JBUTTONCHK* cursorBox = nullptr;          // owned
    JBUTTONCHK* fastBox = nullptr;            // owned
    JBUTTONMAP4* modeButton = nullptr;        // owned
    JBUTTONMAP4* creditsButton = nullptr;     // owned
    JBUTTONMAP4* ok = nullptr;                // owned
    JBUTTONMAP4* cancel = nullptr;            // owned
    JSPRITE* gear = nullptr;                  // owned
    JSPRITE* fortepiano = nullptr;            // owned
    JSPRITE* violin = nullptr;                // owned

private:
    PUZZLE_AUTHORS* credits = nullptr;     // owned while open
    PUZZLE_RESOLUTION* chooser = nullptr;  // owned while open
    float music = 0.3f;
    float sound = 0.3f;
    bool cursor = true;
    bool fastCollector = false;
};

}  // namespace GAME
