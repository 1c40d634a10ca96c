#pragma once
// A check box with a text label to its right.
#include <string>

#include "engine/points.h"

class JBUTTONCHK;
namespace VUZ {
class JFONT;
}

namespace GAME {

class CHEBOX_TEXT {
public:
    // The check box image is the configured one; unticked at (0, 0).
    CHEBOX_TEXT(const std::string& label, VUZ::JFONT* font);
    ~CHEBOX_TEXT();
    CHEBOX_TEXT(const CHEBOX_TEXT&) = delete;
    CHEBOX_TEXT& operator=(const CHEBOX_TEXT&) = delete;

    void SetPos(int x, int y);
    // 1 when the box was toggled this frame.
    int Update();
    // The box, then the label at (x + 30, y), left edge, vertically centred.
    void Render();

    bool Ticked() const;
    void SetTicked(bool on);

    VUZ::JFONT* font = nullptr;  // not owned
    JBUTTONCHK* box = nullptr;   // owned
    std::string label;
    JST::iPOINT pos;
};

}  // namespace GAME
