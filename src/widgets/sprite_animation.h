#pragma once
#include "widgets/sprite.h"

namespace VUZ {

// A sprite that plays a sprite sheet of equal frames laid out in rows,
// counted from the top-left, frames numbered from 1.
class JANIMATION : public JSPRITE {
public:
    // Loads the sheet as an image sprite; the quad becomes one frame, the hot
    // spot its centre; plays from frame 1.
    JANIMATION(const char* sheetName, int rows, int columns, int frameCount, float framesPerSecond);

    // While playing, moves to the next frame once frames per second times the
    // frame time adds up past 1; 0.
    int Update(int, float) override;
    // Below 1 nothing; otherwise the frame n modulo the count (0 the last).
    void SetFrame(int n);

    int sheetWidth = 0, sheetHeight = 0;
    int columns = 1, rows = 1;
    int frameCount = 1;
    int frame = 1;
    float fps = 0.0f;
    float acc = 0.0f;
    bool playing = true;
    int unused = 0;
};

}  // namespace VUZ
