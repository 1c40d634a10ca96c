#pragma once
#include "engine/screen_object.h"

class JSPRITE;

namespace GAME {

// A rectangle of any size drawn from nine images: four corners that keep
// their size, four edges that stretch along one axis and a centre that
// stretches along both; stretched parts repeat their image instead of
// scaling it. The position is the point the whole frame is centred on.
// A part is addressed by row * 10 + column, counted from 1 at the left-top
// (11 left-top ... 22 centre ... 33 right-bottom).
// It has no virtual destructor, so nothing derives from it: it is always
// deleted as its own type.
class JTILE_MAP_9 final : public JST::STO {
public:
    // Nine image names, row by row from the left-top, each loaded through the
    // pack selected at that moment. The parts keep their image sizes until
    // the frame is sized.
    JTILE_MAP_9(const char* leftTop, const char* top, const char* rightTop, const char* left,
                const char* centre, const char* right, const char* leftBottom, const char* bottom,
                const char* rightBottom);
    ~JTILE_MAP_9();
    JTILE_MAP_9(const JTILE_MAP_9&) = delete;
    JTILE_MAP_9& operator=(const JTILE_MAP_9&) = delete;

    int Update(int, float) override { return 0; }
    // Every part that still has a texture; 0.
    int Render(int) override;
    int Message(int) override { return 0; }

    // Outer size, raised to at least the two corners together; centred on
    // the frame's position again.
    void SetSizePix(int w, int h);
    // Lays the parts out edge to edge around (x, y), the outer box centred there.
    void SetPos(int x, int y);
    // Fits the parts to an outer box.
    void Resize(int left, int top, int right, int bottom);
    // Grows or shrinks the outer box, keeping its left-top corner.
    void ResizePix(int dw, int dh);
    // Frees the texture of the part with that code (11..33); it is no longer
    // drawn but keeps its place in the layout.
    void DisableSprite(int code);
    void SetColor(int argb);

    // The part with a code 11..33, or null.
    JSPRITE* Part(int code) const;

    enum { LT, T, RT, L, C, R, LB, B, RB };
    JSPRITE* parts[9] = {};  // owned, in the order left-top ... right-bottom
    int color = static_cast<int>(0xFFFFFFFFu);
};

}  // namespace GAME
