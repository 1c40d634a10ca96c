#pragma once
// The trophy board: a modal window with all seven trophies of the current
// player at their present levels, unwon ones dimmed.
#include <string>
#include <vector>

#include "widgets/sprite.h"

class JBUTTONMAP4;
class TROFEI;

namespace VUZ {
class JFONT;
}

namespace GAME {
struct PUZZLE_PLAYER_PROFILE;
}

namespace VUZ {

// Built with the GUI pack selected (window, picture, button, magnifier); it
// selects the trophy pack itself for the trophies. Reads the record only at
// construction. Update() returns -1 (close) on its OK button or Enter, else 0.
class TROFEI_PANEL : public JSPRITE {
public:
    TROFEI_PANEL(JFONT* font, GAME::PUZZLE_PLAYER_PROFILE* record);
    ~TROFEI_PANEL() override;

    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    void SetSize(float x, float y) override { JST::STO::SetSize(x, y); }

    // The image path of a trophy slot at a level (the level-1 image for 0).
    static std::string TrophyImage(int slot, int level);

    GAME::PUZZLE_PLAYER_PROFILE* record = nullptr;  // not owned
    JBUTTONMAP4* ok = nullptr;        // owned
    JSPRITE* picture = nullptr;       // owned
    JSPRITE* magnifier = nullptr;     // owned
    JFONT* font = nullptr;            // not owned
    std::vector<TROFEI*> trophies;    // owned, in record order
};

}  // namespace VUZ
