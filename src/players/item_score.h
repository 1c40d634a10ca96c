#pragma once
// One row of the score board: a finished puzzle's thumbnail with its number,
// score, piece count and play time.
#include "engine/screen_object.h"

class JSPRITE;
namespace VUZ {
class JFONT;
}

namespace GAME {

struct REG;

class ITEM_SCORE final : public JST::STO {
public:
    static constexpr int kThumbSide = 130;  // the thumbnail fits in this square
    static constexpr int kPlateExtra = 10;  // the white plate's width and height beyond the thumbnail's

    // Takes ownership of the texture (through its sprite) and of the record.
    ITEM_SCORE(unsigned long texture, REG* record, VUZ::JFONT* font);
    ~ITEM_SCORE();
    ITEM_SCORE(const ITEM_SCORE&) = delete;
    ITEM_SCORE& operator=(const ITEM_SCORE&) = delete;

    // Draws the row with its centre line at y (x is the row's own). 0.
    int Render(int y) override;

    JSPRITE* thumb = nullptr;  // owned; frees the texture
    REG* reg = nullptr;        // owned
    VUZ::JFONT* font = nullptr;
    int number = 0;            // 1-based
};

}  // namespace GAME
