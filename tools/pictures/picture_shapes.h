#pragma once
#include <optional>

namespace picturetool {

// Puzzle picture and thumbnail sizes: 4:3 landscape, 3:4 portrait and
// square, each thumbnail exactly the picture's aspect with a 256-px long side.
struct Shape {
    int pictureW, pictureH;
    int thumbW, thumbH;
};

inline std::optional<Shape> ShapeOf(char code) {
    switch (code) {
        case 'L': return Shape{640, 480, 256, 192};
        case 'P': return Shape{360, 480, 192, 256};
        case 'S': return Shape{480, 480, 256, 256};
        default: return std::nullopt;
    }
}

}  // namespace picturetool
