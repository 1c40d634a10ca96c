#pragma once
// The grid of columns and rows a puzzle is cut into, from its wished piece
// count and the shape of its thumbnail.

namespace GAME {

struct FRAME_GRID {
    int cols = 2;
    int rows = 2;
    int count = 4;        // cols * rows
    float aspect = 1.0f;  // shorter grid side over the longer
    int min = 2;          // pieces on the shorter side
};

// The wished piece count a catalogue entry stands for: 0 or less means 12;
// absurdly large wishes are held at kMaxWishedPieces.
inline constexpr int kMaxWishedPieces = 100000;
int WishedPieces(int amount);

// The grid for a w x h thumbnail and a wished count. Landscape (w > h) puts
// the longer count along the columns, otherwise along the rows. Never fewer
// than 2 columns and 2 rows. A thumbnail without a size counts as square.
FRAME_GRID ComputeFrameGrid(int w, int h, int amount);

}  // namespace GAME
