// The raster tools' forms that take a renderer texture: each locks the
// texture, works on its pixels and unlocks it again.
#include "engine/renderer.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite_engine.h"

namespace GAMETOOLS {

namespace {

// Locks a texture of the game's renderer as a pixel buffer; null pixels on failure.
PixelBuffer Lock(VUZ::JINGFX* gfx, unsigned long texture) {
    if (!gfx || texture == 0) return PixelBuffer();
    int pitch = 0;
    uint32_t* p = gfx->TextureLock(texture, &pitch);
    if (!p) return PixelBuffer();
    const int w = gfx->GetTextureW(texture), h = gfx->GetTextureH(texture);
    return PixelBuffer(p, w < 0 ? 0 : w, h < 0 ? 0 : h, pitch >= 4 ? pitch / 4 : w);
}

template <class F>
void WithTexture(unsigned long texture, F fn) {
    VUZ::JINGFX* gfx = widgets::Renderer();
    PixelBuffer buf = Lock(gfx, texture);
    if (!buf.pixels) return;
    fn(buf);
    gfx->TextureUnlock(texture);
}

}  // namespace

void PillAll(unsigned long colour, unsigned long texture) {
    WithTexture(texture, [&](const PixelBuffer& b) { PillAll(colour, b); });
}

void DrawLineInTexLU(int x0, int y0, int x1, int y1, unsigned long texture, unsigned long colour) {
    WithTexture(texture, [&](const PixelBuffer& b) { DrawLineInTex(x0, y0, x1, y1, b, colour); });
}

void DrawLineInTexWuLU(int x0, int y0, int x1, int y1, unsigned long texture, unsigned long colour) {
    WithTexture(texture, [&](const PixelBuffer& b) { DrawLineInTexWu(x0, y0, x1, y1, b, colour); });
}

void CopyPiece(int seedX, int seedY, unsigned long source, unsigned long target, unsigned long boundary,
               JST::iPOINT targetSize, int cx, int cy) {
    VUZ::JINGFX* gfx = widgets::Renderer();
    if (!gfx || source == target || source == boundary || target == boundary) return;
    PixelBuffer t = Lock(gfx, target);
    PixelBuffer s = Lock(gfx, source);
    PixelBuffer b = Lock(gfx, boundary);
    if (t.pixels && s.pixels && b.pixels) CopyPiece(seedX, seedY, s, t, b, targetSize, cx, cy);
    if (b.pixels) gfx->TextureUnlock(boundary);
    if (s.pixels) gfx->TextureUnlock(source);
    if (t.pixels) gfx->TextureUnlock(target);
}

}  // namespace GAMETOOLS
