#pragma once
// The video-mode chooser: up to three fixed window sizes (each offered only
// when the desktop is strictly wider and taller), the desktop's own size
// (always full screen) and a full-screen box. It writes the chosen mode into
// the settings record as boxes are ticked and reports by codes; the owner
// applies the mode. After OK with a change a timed confirmation asks to keep
// the new mode; cancelling it or letting it run out restores the previous one.
#include "players/player_profile.h"
#include "widgets/sprite.h"

class BUTTONACT;
class JBUTTONMAP4;
namespace VUZ {
class JFONT;
}

namespace GAME {

class CHEBOX_TEXT;
class APPLY_RESOLUTION;

// Screen-mode codes: width times height; 0 is the desktop's own size.
enum SCREEN_MODE_CODE : int {
    SCREEN_MODE_DESKTOP = 0,
    SCREEN_MODE_XGA = 1024 * 768,       // 786432
    SCREEN_MODE_MAC_AIR = 1440 * 900,   // 1296000
    SCREEN_MODE_FULL_HD = 1920 * 1080,  // 2073600
};

// Whether the fixed size w x h is offered on a desktop of that size: only
// when the desktop is strictly wider and strictly taller.
bool ModeOffered(int w, int h, int desktopW, int desktopH);

class PUZZLE_RESOLUTION : public JSPRITE {
public:
    enum SIZE_BOX { BOX_XGA = 0, BOX_MAC_AIR = 1, BOX_FULL_HD = 2, SIZE_BOXES = 3 };

    // Result codes of Update.
    enum RESULT : int {
        RES_NOTHING = 0,
        RES_OK_UNCHANGED = 1,
        RES_CLOSE = -1,
        RES_FULL_TOGGLED = 3,
        RES_APPLY = -15,
    };

    // The record must not be null. The caller selects the GUI pack.
    PUZZLE_RESOLUTION(VUZ::JFONT* labelFont, PUZZLE_PLAYER_PROFILE* record);
    ~PUZZLE_RESOLUTION() override;

    // See RESULT.
    int Update(int, float) override;
    // 0.
    int Render(int) override;
    // Lays the chooser (and an open confirmation) out around the screen centre.
    void Reset();
    // Ticks the boxes that show the code.
    void ChangeResolution(int code);
    // Unticks the size boxes and the system box.
    void DeselectAllResolution();

    // The size box for a fixed size, or null when it is not offered.
    CHEBOX_TEXT* SizeBox(int which) const { return sizeBoxes[which]; }
    CHEBOX_TEXT* SystemBox() const { return systemBox; }
    CHEBOX_TEXT* FullScreenBox() const { return fullBox; }
    APPLY_RESOLUTION* Confirmation() const { return confirm; }
    int PreviousScreen() const { return previous.screen; }
    bool PreviousFull() const { return previous.Full != 0; }

    static int SizeCode(int which);

    PUZZLE_PLAYER_PROFILE* record = nullptr;  // edited, not owned
    VUZ::JFONT* font = nullptr;               // labels, not owned
    JSPRITE* background = nullptr;            // owned
    BUTTONACT* ok = nullptr;                  // owned
    JBUTTONMAP4* cancel = nullptr;            // owned

private:
    void RestorePrevious();
    void TickOnly(CHEBOX_TEXT* box);

    PUZZLE_PLAYER_PROFILE previous;  // screen and Full at opening
    PUZZLE_PLAYER_PROFILE scratch;   // edited instead when no record was given
    CHEBOX_TEXT* sizeBoxes[SIZE_BOXES] = {nullptr, nullptr, nullptr};  // owned
    CHEBOX_TEXT* systemBox = nullptr;  // owned
    CHEBOX_TEXT* fullBox = nullptr;    // owned
    APPLY_RESOLUTION* confirm = nullptr;  // owned while open
};

}  // namespace GAME
