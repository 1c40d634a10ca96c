#pragma once
// The credits screen, opened from the settings screen; closes with OK or Enter.
#include "widgets/sprite.h"

class JBUTTONMAP4;

namespace GAME {

// Layout of the credits texts, above the window centre.
extern int startText;
extern int startTextCompany1;
extern int startTextCompany2;

class PUZZLE_AUTHORS : public JSPRITE {
public:
    // The caller selects the GUI pack.
    PUZZLE_AUTHORS();
    ~PUZZLE_AUTHORS() override;

    // 1 when OK was clicked or Enter pressed, else 0.
    int Update(int, float) override;
    // 0.
    int Render(int) override;

    JSPRITE* picture = nullptr;  // owned
    JBUTTONMAP4* ok = nullptr;   // owned
};

}  // namespace GAME
