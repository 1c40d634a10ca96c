#pragma once
// The row of four background-colour swatches of the options screen: white
// squares 95 pixels apart, each with a chip of its colour; the chosen one is
// lifted by a shadow.
#include "engine/points.h"

class JBUTTON;
class JSPRITE;

namespace GAME {

class CHOICE_COLOR {
public:
    static constexpr int kCount = 4;
    static constexpr int kSpacing = 95;

    // current: the colour now in use; the first swatch of that colour is
    // selected, the first swatch when none matches. The chip loads through the
    // pack the caller selected; the swatches and shadow from the menu pack.
    explicit CHOICE_COLOR(int current);
    ~CHOICE_COLOR();
    CHOICE_COLOR(const CHOICE_COLOR&) = delete;
    CHOICE_COLOR& operator=(const CHOICE_COLOR&) = delete;

    // Swatch i at (x + 95 i, y).
    void SetPos(int x, int y);
    // The index of the swatch chosen this frame (left or right press, or a
    // double click over it), else -1.
    int Update();
    void Render();

    int Selected() const { return selected; }
    int Color(int i) const { return colors[i]; }
    JST::iPOINT Pos() const { return pos; }

    JBUTTON* swatches[kCount] = {nullptr, nullptr, nullptr, nullptr};  // owned
    JSPRITE* chip = nullptr;    // owned
    JSPRITE* shadow = nullptr;  // owned

private:
    int selected = 0;
    JST::iPOINT pos;
    int colors[kCount] = {0, 0, 0, 0};
};

}  // namespace GAME
