/*
 * Turns one image into a sheet of equal frames. The constructor sizes the quad to a single frame
 * and picks frame 1, SetFrame maps a frame number to that frame's texel rectangle, and Update
 * steps to the next frame as time adds up.
 */
#include "widgets/sprite_animation.h"

#include "widgets/sprite_engine.h"

namespace VUZ {

JANIMATION::JANIMATION(const char* sheetName, int r, int c, int count, float framesPerSecond)
    : JSPRITE(sheetName, 0) {
    sheetWidth = imageSize.x;
    sheetHeight = imageSize.y;
    // A sheet of no rows, columns or frames is taken as one frame, never a
    // division by zero.
    rows = r > 0 ? r : 1;
    columns = c > 0 ? c : 1;
    frameCount = count > 0 ? count : 1;
    fps = framesPerSecond;
    // A 256×128 sheet of 4 columns and 2 rows gives a 64×64 quad.
    SetSizePix(sheetWidth / columns, sheetHeight / rows);
    CalculateHotSpot(JENUM::HS_CENTER);
    playing = true;
    unused = 0;
    SetFrame(1);
}

void JANIMATION::SetFrame(int n) {
    if (n < 1) return;
    acc = 0.0f;
    // With 8 frames, n = 9 becomes 1 and n = 8 stays 8, so playback wraps after the last frame.
    n %= frameCount;
    if (n == 0) n = frameCount;
    frame = n;
    // With 4 columns and 2 rows, frame 6 is column 1, row 1, which gives texels 0.25..0.5 across
    // and 0.5..1 down.
    const int col = (n - 1) % columns;
    const int row = (n - 1) / columns;
    const float cw = 1.0f / static_cast<float>(columns);
    const float rh = 1.0f / static_cast<float>(rows);
    SetTexelCoord(static_cast<float>(col) * cw, static_cast<float>(row) * rh,
                  static_cast<float>(col + 1) * cw, static_cast<float>(row + 1) * rh);
}

int JANIMATION::Update(int, float) {
    if (playing) {
        acc += fps * widgets::FrameTime();
        // SetFrame resets acc to 0, so each Update moves at most one frame and drops anything over
        // 1.
        if (acc > 1.0f) SetFrame(frame + 1);
    }
    return 0;
}

}  // namespace VUZ
