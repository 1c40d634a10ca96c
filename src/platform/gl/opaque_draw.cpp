/*
 * Decides when a draw may skip blending or drop alpha-0 pixels: it scans an image for full alpha
 * and checks a blend state, and the drawn corners' colours, against ordinary transparency.
 */
#include "platform/gl/opaque_draw.h"

namespace platform {

bool AllOpaque(const uint32_t* pixels, size_t count) {
    // A null or empty image counts as not opaque, so it never switches blending off.
    if (!pixels || count == 0) return false;
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] >> 24) != 0xFFu) return false;
    return true;
}

bool BlendKeepsOpaqueSource(const BlendState& st, const Vertex* corners, int count) {
    if (!st.alphaBlend || count <= 0) return false;
    // Point sprites, which the states may still have on, act on points only.
    if (st.src != BlendFactor::SrcAlpha || st.dst != BlendFactor::InvSrcAlpha || st.colorOp != ColorOp::Modulate)
        return false;
    for (int i = 0; i < count; ++i)
        if ((corners[i].color >> 24) != 0xFFu) return false;
    return true;
}

bool ClearSourceKeepsTarget(const BlendState& st) {
    return st.alphaBlend && st.src == BlendFactor::SrcAlpha &&
           (st.dst == BlendFactor::InvSrcAlpha || st.dst == BlendFactor::One);
}

}  // namespace platform
