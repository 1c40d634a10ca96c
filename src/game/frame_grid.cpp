/*
 * Turns a wished piece count and a thumbnail's shape into a grid whose sides follow the
 * thumbnail's proportions.
 */
#include "game/frame_grid.h"

#include <algorithm>
#include <cmath>

namespace GAME {

int WishedPieces(int amount) {
    if (amount <= 0) return 12;
    return std::min(amount, kMaxWishedPieces);
}

FRAME_GRID ComputeFrameGrid(int w, int h, int amount) {
    const int p = WishedPieces(amount);
    // A thumbnail that failed to load has no size: treat it as square.
    if (w <= 0 || h <= 0) w = h = 1;
    const float r = w > h ? static_cast<float>(h) / static_cast<float>(w)
                          : static_cast<float>(w) / static_cast<float>(h);
    const float pieces = static_cast<float>(p);
    // longer is sqrt(pieces / r) rounded: a 200x100 thumbnail (r 0.5) with 12 pieces gives 5,
    // shorter 12/5 rounds to 2, so 5 columns, 2 rows and a count of 10.
    const int longer = static_cast<int>(
        static_cast<float>(std::sqrt(static_cast<float>(4.0f * r * pieces)) / (2.0f * r)) + 0.5f);
    const int shorter = static_cast<int>(pieces / static_cast<float>(longer) + 0.5f);

    // A wish of 1 still gives a 2x2 grid.
    int lo = std::max(std::min(longer, shorter), 2);
    int hi = std::max(std::max(longer, shorter), 2);
    FRAME_GRID g;
    if (w > h) {
        g.cols = hi;
        g.rows = lo;
    } else {
        g.cols = lo;
        g.rows = hi;
    }
    g.count = g.cols * g.rows;
    g.aspect = static_cast<float>(lo) / static_cast<float>(hi);
    g.min = lo;
    return g;
}

}  // namespace GAME
