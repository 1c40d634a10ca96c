// The renderer's draw calls: quads, triangles, particle points, lines, boxes
// and squares, each through the scratch vertices to the GPU backend.
#include "engine/renderer.h"

#include <cmath>
#include <cstring>

namespace VUZ {

// ---------------------------------------------------------------------------
// Drawing

float JINGFX::ConvertLayer(int layer) {
    // Clamps the layer to 0..100 and maps it to a depth of 0..1, so layer 37 gives 0.37, while 150
    // gives 1.0 and -5 gives 0.0.
    if (layer < 0) layer = 0;
    if (layer > 100) layer = 100;
    return static_cast<float>(layer) / 100.0f;
}

uint32_t JINGFX::FlToDw(float f) {
    uint32_t u;
    // Returns the float's bit pattern rather than its rounded value, so 1.0f gives 0x3F800000;
    // copying the bytes avoids reading the float through a uint32_t pointer.
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float JINGFX::PointPixels(float size) const {
    // Point sprites are scaled by distance with factors 0, 0, 1: the size in
    // pixels is the viewport height times size over the eye distance of the
    // pixel camera, (H + 1) / 2 / tan(pi/8).
    const double h = backH > 0 ? backH : 1;
    // A back buffer height of 0 or less counts as 1. With backH 600: d = 601 / 2 / tan(pi/8) ≈
    // 725.5, so a size of 10 units gives 600 * 10 / 725.5 ≈ 8.3 pixels.
    const double d = (h + 1.0) / 2.0 / std::tan(M_PI / 8.0);
    return static_cast<float>(h * size / d);
}

void JINGFX::SetScratchColor(uint32_t color) {
    // Gives every one of the four scratch vertices the same colour.
    for (auto& v : scratch) v.color = color;
}

void JINGFX::RenderBuffer(int both) {
    // The filter is only chosen for textured draws; untextured ones keep whatever filter was last
    // sent. Only both == 1 passes true to DrawQuad, and the triangle draws pass 0.
    if (boundTexture) FilterForDraw(ScratchShrinks(boundTexture));
    gpu->DrawQuad(scratch, boundTexture, both == 1);
}

void JINGFX::RenderVUZ4(VUZ4* q, float x, float y, float sx, float sy, float angle, int hotX,
                        int hotY) {
    if (!q) return;
    const float z = ConvertLayer(q->layer);
    // A zero sy falls back to sx, giving a uniform scale.
    const float s_y = sy != 0.0f ? sy : sx;
    // The size comes from corner 3 minus corner 0 in x and corner 1 minus corner 0 in y, so the
    // corners run top-left, bottom-left, bottom-right, top-right, matching ox and oy below. With
    // width 64, hotX 32 and sx 2, left is -64 and right is 64.
    const float width = q->v[3].x - q->v[0].x;
    const float height = q->v[1].y - q->v[0].y;
    const float left = -static_cast<float>(hotX) * sx;
    const float right = (width - static_cast<float>(hotX)) * sx;
    const float top = -static_cast<float>(hotY) * s_y;
    const float bottom = (height - static_cast<float>(hotY)) * s_y;
    const float ox[4] = {left, left, right, right};
    const float oy[4] = {top, bottom, bottom, top};
    const uint32_t col = static_cast<uint32_t>(q->col);
    // Without a turn the corners are only offset, which skips the cos and sin calls.
    if (angle == 0.0f) {
        for (int i = 0; i < 4; ++i)
            scratch[i] = {x + ox[i], y + oy[i], z, col, q->v[i].u, q->v[i].v};
    } else {
        const float c = std::cos(angle), s = std::sin(angle);
        for (int i = 0; i < 4; ++i) {
            // With y growing downward, a positive angle turns clockwise on screen: at pi/2 the
            // offset (10, 0) becomes (0, 10), straight below the hot spot.
            const float rx = ox[i] * c - oy[i] * s;
            const float ry = ox[i] * s + oy[i] * c;
            scratch[i] = {x + rx, y + ry, z, col, q->v[i].u, q->v[i].v};
        }
    }
    // Texture and blend mode are set before RenderBuffer, because it reads boundTexture to pick
    // the filter.
    boundTexture = q->tex;
    SetBlendMode(q->blend);
    RenderBuffer(1);
}

void JINGFX::RenderVUZ4(VUZ4* q) {
    if (!q) return;
    const float z = ConvertLayer(q->layer);
    // The quad's own corner positions are used unchanged; only the layer becomes the depth.
    for (int i = 0; i < 4; ++i)
        scratch[i] = {q->v[i].x, q->v[i].y, z, static_cast<uint32_t>(q->col), q->v[i].u, q->v[i].v};
    boundTexture = q->tex;
    SetBlendMode(q->blend);
    RenderBuffer(1);
}

void JINGFX::RenderVUZ3(VUZ3* q) {
    if (!q) return;
    const float z = ConvertLayer(q->layer);
    // Corners 0, 1, 2 as the first triangle (0, 2, 1) of the scratch quad.
    const int map[4] = {0, 2, 1, 1};
    // The fourth scratch vertex repeats corner 1, so no stale position stays in the scratch quad;
    // RenderBuffer(0) draws only the first triangle.
    for (int i = 0; i < 4; ++i) {
        const VUZVERTEX& v = q->v[map[i]];
        scratch[i] = {v.x, v.y, z, static_cast<uint32_t>(q->col), v.u, v.v};
    }
    boundTexture = q->tex;
    SetBlendMode(q->blend);
    RenderBuffer(0);
}

void JINGFX::RenderVUZ3(VUZ3* q, float x, float y, float sx, float sy, float angle, int hotX,
                        int hotY) {
    if (!q) return;
    // The copy keeps the caller's triangle untouched and carries over its layer, colour, texture,
    // blend mode and texture coordinates.
    VUZ3 t = *q;
    const float s_y = sy != 0.0f ? sy : sx;
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < 3; ++i) {
        // Offsets are measured from corner 0 minus the hot spot. An angle of 0 gives cos 1 and sin
        // 0, so the positions are only scaled and moved.
        const float ox = (q->v[i].x - q->v[0].x - static_cast<float>(hotX)) * sx;
        const float oy = (q->v[i].y - q->v[0].y - static_cast<float>(hotY)) * s_y;
        t.v[i].x = x + ox * c - oy * s;
        t.v[i].y = y + ox * s + oy * c;
    }
    RenderVUZ3(&t);
}

int JINGFX::RenderJPARTIC(JINPARTICSYS* sys) {
    // A null system or an empty list draws nothing and still returns 0.
    if (!sys || !sys->list) return 0;
    boundTexture = sys->texture;
    const float size = sys->sizeFactor * static_cast<float>(sys->baseSize);
    const float pixels = PointPixels(size);
    SetBlendMode(static_cast<JENUM::BLEND_MODE>(sys->blendMode));
    if (boundTexture) {
        // A point sprite spreads the whole texture over pixels x pixels.
        int tw = 0, th = 0;
        store.Size(boundTexture, &tw, &th);
        // Shrinking means the larger texture side exceeds the sprite's pixels by more than 0.1%: a
        // 64-texel texture on 32-pixel sprites is filtered, and 64 on 64 is not.
        FilterForDraw(static_cast<float>(tw > th ? tw : th) > pixels * kShrinkLimit);
    }
    // The point buffer is handed to the backend by reinterpreting it, which needs both point types
    // to have the same size.
    static_assert(sizeof(JCUSTOMPARTIC) == sizeof(platform::PointVertex));
    int n = 0;
    for (const JINPARTICLE* p = sys->list; p; p = p->next) {
        // Dead particles stay in the list and are only skipped.
        if (!p->alive) continue;
        points[n++] = {p->x, p->y, p->z, static_cast<uint32_t>(p->color)};
        // Full batches are flushed as they fill, so 1200 live particles go out as 500, 500 and
        // then the remaining 200.
        if (n == kPointBatch) {
            gpu->DrawPoints(reinterpret_cast<const platform::PointVertex*>(points), n,
                            boundTexture, pixels);
            n = 0;
        }
    }
    if (n > 0)
        gpu->DrawPoints(reinterpret_cast<const platform::PointVertex*>(points), n, boundTexture,
                        pixels);
    return 0;
}

void JINGFX::RenderLine(float x1, float y1, float x2, float y2, unsigned long color) {
    const uint32_t c = static_cast<uint32_t>(color);
    // A line uses only the first two scratch vertices at depth 1 and does not change the blend
    // mode or the filter.
    scratch[0] = {x1, y1, 1.0f, c, 0.0f, 0.0f};
    scratch[1] = {x2, y2, 1.0f, c, 0.0f, 0.0f};
    boundTexture = 0;
    gpu->DrawLine(scratch);
}

void JINGFX::RenderBox(float left, float top, float right, float bottom, unsigned long lineColor,
                       unsigned long fillColor) {
    const uint32_t c = static_cast<uint32_t>(fillColor);
    scratch[0] = {left, top, 1.0f, c, 0.0f, 0.0f};
    scratch[1] = {left, bottom, 1.0f, c, 0.0f, 0.0f};
    scratch[2] = {right, bottom, 1.0f, c, 0.0f, 0.0f};
    scratch[3] = {right, top, 1.0f, c, 0.0f, 0.0f};
    boundTexture = 0;
    // The fill is drawn first with the current blend mode, so the four outline segments land on
    // top of it.
    RenderBuffer(1);
    RenderLine(left, top, left, bottom, lineColor);
    RenderLine(left, top, right, top, lineColor);
    RenderLine(left, bottom, right, bottom, lineColor);
    RenderLine(right, bottom, right, top, lineColor);
}

void JINGFX::RenderPoint(float x, float y, unsigned long color, float side) {
    const uint32_t c = static_cast<uint32_t>(color);
    // Draws a square centred on (x, y): a side of 4 spans x - 2 to x + 2. It is drawn at depth 0
    // and always with alpha blending.
    const float h = side / 2.0f;
    scratch[0] = {x - h, y - h, 0.0f, c, 0.0f, 0.0f};
    scratch[1] = {x - h, y + h, 0.0f, c, 0.0f, 0.0f};
    scratch[2] = {x + h, y + h, 0.0f, c, 0.0f, 0.0f};
    scratch[3] = {x + h, y - h, 0.0f, c, 0.0f, 0.0f};
    boundTexture = 0;
    SetBlendMode(JENUM::BLEND_ALPHA);
    RenderBuffer(1);
}

}  // namespace VUZ

