#pragma once

namespace VUZ {
namespace JENUM {

// Where a sprite's hot spot lies on its quad; the font's alignment codes use
// the same numbering.
enum HOT_SPOT : int {
    HS_CENTER = 0,
    HS_LEFT_TOP = 1,
    HS_RIGHT_TOP = 2,
    HS_LEFT_BOTTOM = 3,
    HS_RIGHT_BOTTOM = 4,
    HS_TOP_CENTER = 5,
    HS_UNUSED_6 = 6,  // leaves the hot spot as it is
    HS_LEFT_MIDDLE = 7,
    HS_RIGHT_MIDDLE = 8,
};

// Which of a sprite's two recorded sizes to report: 1 the image's own size.
enum POWER_OF_TWO : int {
    POT_IMAGE = 1,
    POT_SECOND = 0,
};

}  // namespace JENUM
}  // namespace VUZ
