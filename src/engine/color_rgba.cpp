/*
 * Converts between the packed 0xAARRGGBB form and four floats: each byte is scaled by 1/255 on the
 * way in, and each channel is clamped and rounded to a byte on the way out.
 */
#include "engine/color_rgba.h"

namespace VUZ {
namespace {

constexpr float kByteToUnit = 1.0f / 255.0f;

unsigned long PackChannel(float v) {
    if (v >= 1.0f) return 255;
    if (!(v > 0.0f)) return 0;  // NaN too
    // Rounds half up, so 0.5 gives 127.5 + 0.5, which becomes 128.
    return static_cast<unsigned long>(v * 255.0f + 0.5f);
}

}  // namespace

JINCOLORRGBA::JINCOLORRGBA(unsigned long argb)
    : r(static_cast<float>((argb >> 16) & 0xFF) * kByteToUnit),
      g(static_cast<float>((argb >> 8) & 0xFF) * kByteToUnit),
      b(static_cast<float>(argb & 0xFF) * kByteToUnit),
      a(static_cast<float>((argb >> 24) & 0xFF) * kByteToUnit) {}

JINCOLORRGBA::operator unsigned long() const {
    return (PackChannel(a) << 24) | (PackChannel(r) << 16) | (PackChannel(g) << 8) | PackChannel(b);
}

}  // namespace VUZ
