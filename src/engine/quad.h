#pragma once

// The textured quad that sprites hand to the renderer, and the blend presets.
namespace VUZ {

namespace JENUM {
// The six blend presets of the renderer.
enum BLEND_MODE : int {
    BLEND_OPAQUE = 0,        // no blending
    BLEND_ALPHA = 1,         // ordinary transparency
    BLEND_ADD = 2,           // additive
    BLEND_ADD_COLOR = 3,     // additive, vertex colour added to the texture colour
    BLEND_POINT_ALPHA = 4,   // transparent point sprites
    BLEND_POINT_ADD = 5,     // additive point sprites
};
}  // namespace JENUM

// One corner of a quad: position in pixels and texture coordinates.
struct VUZVERTEX {
    float x, y;
    float u, v;
};

// A textured quad, filled by its owner. Corners in the order left-top,
// left-bottom, right-bottom, right-top; only the size matters to drawing
// (width = right-top x - left-top x, height = left-bottom y - left-top y).
struct VUZ4 {
    VUZVERTEX v[4];
    unsigned long tex = 0;
    JENUM::BLEND_MODE blend = JENUM::BLEND_ALPHA;
    int layer = 50;          // 0..100, drawn at depth layer / 100
    unsigned long col = 0xFFFFFFFF;  // ARGB, multiplied into the texture
};

// The three-corner counterpart.
struct VUZ3 {
    VUZVERTEX v[3];
    unsigned long tex = 0;
    JENUM::BLEND_MODE blend = JENUM::BLEND_ALPHA;
    int layer = 50;
    unsigned long col = 0xFFFFFFFF;
};

}  // namespace VUZ
