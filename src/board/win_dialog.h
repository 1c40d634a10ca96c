#pragma once
// The level-complete dialog: the finished puzzle's pieces, score and play time
// and the trophies this win reached. Closes on its OK button or Enter.
#include <string>
#include <vector>

#include "engine/points.h"
#include "players/finished_puzzle_record.h"
#include "widgets/sprite.h"

class BUTTONACT;
class TROFEI;

namespace VUZ {
class JFONT;
}

namespace GAME {

class JDIALOGWIN : public JSPRITE {
public:
    // The window image through the selected pack; takes ownership of the
    // record. The text, the font and the four ints play no part in drawing.
    JDIALOGWIN(const char* image, const char* text, VUZ::JFONT* font, REG* record, int a, int b, int c, int d);
    ~JDIALOGWIN() override;

    // -1 when closed (OK clicked, or Enter pressed this frame), else 0.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    using JSPRITE::Render;

    // Stores the thumbnail sprite (not drawn, not owned).
    void SetMinPrev(JSPRITE* sprite) { thumbnail = sprite; }

    // The play time as shown: "mm:ss", or "hh:mm:ss" from one hour on.
    static std::string PlayTimeText(const REG& record);
    // Where the i-th of n trophies stands around (x, y).
    static JST::iPOINT TrophyPlace(int i, int n, int x, int y);

    BUTTONACT* ok = nullptr;       // owned
    JSPRITE* header = nullptr;     // owned
    JSPRITE* thumbnail = nullptr;  // not owned
    VUZ::JFONT* font = nullptr;    // not owned
    REG* record = nullptr;         // owned
    int zero = 0;
    std::vector<TROFEI*> trophies;  // owned
    JST::iPOINT unusedPoint{0, 0};
    int values[4] = {0, 0, 0, 0};
};

}  // namespace GAME
