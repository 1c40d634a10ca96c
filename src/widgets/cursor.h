#pragma once
#include "widgets/sprite.h"

namespace VUZ {
class ST_INPUT;
class PARTIC;
}

// The game's own mouse cursor: a sprite that follows the mouse and is drawn
// last in every frame. Before drawing itself it paints black bars over the
// parts of the back buffer outside the letterboxed design area.
class JMOUSEB : public JSPRITE {
public:
    // Loads the cursor image (through the pack selected at that moment) and
    // makes the margin sprite over a 2x2 opaque black texture.
    explicit JMOUSEB(const char* imageName);
    ~JMOUSEB() override;

    // The position becomes the mouse position (design coordinates); 0.
    int Update(int, float) override;
    // Paints the margins, then draws the cursor while the pointer is in the
    // window; 1.
    int Render(int) override;
    using JSPRITE::Render;

    JSPRITE* margin = nullptr;          // owned
    VUZ::ST_INPUT* input = nullptr;     // not owned

private:
    void PaintMargins();
};

// The sparkle trail behind the game's cursor, once a pass: its emitter
// follows the pointer at (x + 16, y + 24) and the sparkles already out move
// on. It gives off new sparkles only while the pointer is in the window (a
// held button counts as inside, as for the cursor): none pile up at the
// point where the pointer left.
void UpdateCursorTrail(VUZ::PARTIC& trail, const VUZ::ST_INPUT* input);
