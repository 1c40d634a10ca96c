#pragma once
// The leader board: every player with a settings file (and always the current
// player) by total score, five rows at a time, with a scroll bar once there
// are more. A modal window that closes with its OK button or Enter.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "widgets/sprite.h"

class JBUTTONMAP4;
namespace VUZ {
class JFONT;
class JVSLIDER_E;
}  // namespace VUZ

namespace GAME {

// One leader-board entry.
struct LIDER_OPT {
    std::string name;
    int64_t score = 0;  // a total score is unsigned 32-bit: kept whole
};

class LIDER_BOARD : public JSPRITE {
public:
    static constexpr int kVisibleRows = 5;
    static constexpr int kUnderlaidRanks = 3;  // ranks drawn over the underlay

    // rowFont: the font of the rows (not owned). The caller selects the GUI pack.
    explicit LIDER_BOARD(VUZ::JFONT* rowFont);
    ~LIDER_BOARD() override;

    // -1 to close (OK clicked or Enter), else 0.
    int Update(int, float) override;
    // 1.
    int Render(int) override;

    // Appends the entry and puts it in its place by score.
    void AddLider(LIDER_OPT entry);
    // Descending order of score; equal scores keep the order they were added in.
    void SortVect();

    const std::vector<LIDER_OPT>& Entries() const { return entries; }
    int FirstVisible() const { return first; }
    // Lays the board out around the screen centre (the constructor does it).
    void Reset();

    VUZ::JFONT* font = nullptr;           // not owned
    VUZ::JVSLIDER_E* slider = nullptr;    // owned
    JBUTTONMAP4* ok = nullptr;            // owned
    JSPRITE* picture = nullptr;           // owned
    JSPRITE* plate = nullptr;             // owned, one row's plate
    JSPRITE* under = nullptr;             // owned, underlay of the top ranks

private:
    int first = 0;  // index of the first visible entry
    std::vector<LIDER_OPT> entries;
};

// Fills the board from the players' names in list order: scoreOf gives a
// player's total score, or -1 when the player has no settings file (left out).
void FillLiderBoard(LIDER_BOARD& board, const std::vector<std::string>& names,
                    const std::function<int64_t(const std::string&)>& scoreOf);

}  // namespace GAME
