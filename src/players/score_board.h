#pragma once
// The score board: the current player's finished puzzles in file order, three
// rows at a time, with a scroll bar once there are more. A modal window that
// closes with its OK button or Enter.
#include <vector>

#include "widgets/sprite.h"

class JBUTTONMAP4;
namespace VUZ {
class JFONT;
class JVSLIDER_E;
}  // namespace VUZ

namespace GAME {

struct REG;
class ITEM_SCORE;

class SCORE_BOARD : public JSPRITE {
public:
    static constexpr int kVisibleRows = 3;

    // rowFont: the font of the rows (not owned). The caller selects the GUI pack.
    explicit SCORE_BOARD(VUZ::JFONT* rowFont);
    ~SCORE_BOARD() override;

    // -1 to close (OK clicked or Enter), else 0.
    int Update(int, float) override;
    // 1.
    int Render(int) override;

    // Appends a row for the record (owned from now on) with the thumbnail
    // loaded from the preview pack.
    void AddScoreItem(REG* record, const char* thumbnail);
    // A new texture for the thumbnail from the preview pack (the renderer's
    // default texture when the pack does not hold it).
    unsigned long LoadTexture(const char* thumbnail);

    const std::vector<ITEM_SCORE*>& Rows() const { return rows; }
    int FirstVisible() const { return first; }
    void Reset();

    VUZ::JFONT* font = nullptr;         // not owned
    VUZ::JVSLIDER_E* slider = nullptr;  // owned
    JBUTTONMAP4* ok = nullptr;          // owned
    JSPRITE* headerPlate = nullptr;     // owned

private:
    int first = 0;
    std::vector<ITEM_SCORE*> rows;  // owned
};

// The record of one entry of the finished-puzzle file: score, pieces and the
// play time as minutes (not capped at 59) and seconds. A time that is not a
// finite, non-negative number counts as 0. The caller owns the result.
REG* MakeScoreRecord(int score, int pieces, double seconds);

}  // namespace GAME
