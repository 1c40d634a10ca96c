#pragma once

namespace VUZ {

// A colour as four floats in 0..1 (out-of-range values allowed while
// interpolating; only the conversion back to 0xAARRGGBB clamps).
struct JINCOLORRGBA {
    float r, g, b, a;

    JINCOLORRGBA() : r(0), g(0), b(0), a(0) {}
    JINCOLORRGBA(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    explicit JINCOLORRGBA(unsigned long argb);

    operator unsigned long() const;

    JINCOLORRGBA operator+(const JINCOLORRGBA& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    JINCOLORRGBA operator-(const JINCOLORRGBA& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    JINCOLORRGBA operator*(float f) const { return {r * f, g * f, b * f, a * f}; }

    // True when any of r, g, b is above 0; alpha is not looked at.
    bool ThisIsColor() const { return r > 0 || g > 0 || b > 0; }
};

}  // namespace VUZ
