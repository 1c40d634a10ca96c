#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gpu_backend.h"

namespace platform {

// Whether every pixel of an image (0xAARRGGBB words) is fully opaque.
bool AllOpaque(const uint32_t* pixels, size_t count);

// Whether a quad of an opaque texture (or of none) drawn with this blend state
// gives the very pixels it would give with blending off: ordinary
// transparency (source alpha, inverse source alpha, texture modulated by the
// vertex colour) under vertex colours of alpha 255 writes the source colour
// as it is, with alpha 255. The quad's first `count` corners are drawn.
bool BlendKeepsOpaqueSource(const BlendState& state, const Vertex* corners, int count);

// Whether a source pixel of alpha 0 leaves the target as it was: blending on,
// with the source weighted by its alpha and the target kept whole or by the
// inverse alpha. Such pixels can be dropped before blending.
bool ClearSourceKeepsTarget(const BlendState& state);

}  // namespace platform
