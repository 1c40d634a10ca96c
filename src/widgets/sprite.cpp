/*
 * Wraps one textured quad for the renderer. The constructors obtain a texture handle and size,
 * InitFromSize lays out the four corners and a centred hot spot, and the Render forms hand the
 * quad to RenderVUZ4 with a position, scale, angle and hot spot. SetSizePix and SetTexelCoord
 * reshape the quad in place, which lets the sliders draw several parts from one sprite. Any
 * nonzero texture held at destruction is freed through the renderer.
 */
#include "widgets/sprite.h"

#include <cmath>
#include <cstdio>

#include "engine/renderer.h"
#include "widgets/sprite_engine.h"

JSPRITE::JSPRITE(const char* imageName, int) {
    renderer = widgets::Renderer();
    quad.tex = renderer ? renderer->TextureLoadSelected(imageName ? imageName : "") : 0;
    // The size comes from the renderer's last loaded texture, which here is the one loaded just
    // above.
    imageSize = renderer ? JST::iPOINT(renderer->LastTexWidth(), renderer->LastTexHeight()) : JST::iPOINT(0, 0);
    InitFromSize(1.0f);
}

JSPRITE::JSPRITE(unsigned long texture) {
    renderer = widgets::Renderer();
    quad.tex = texture;
    imageSize = renderer ? JST::iPOINT(renderer->LastTexWidth(), renderer->LastTexHeight()) : JST::iPOINT(0, 0);
    // Texel coordinates stop at 0.99 rather than 1. The handle passed in becomes this sprite's,
    // since Release frees it on destruction.
    InitFromSize(0.99f);
}

JSPRITE::JSPRITE() {
    std::printf("FAKE_____FAKE\n");
    renderer = widgets::Renderer();
    quad.tex = 0;
    imageSize = JST::iPOINT(0, 0);
    InitFromSize(1.0f);
}

// These two set no field in the design; we still leave the sprite empty and
// well defined so that destroying one frees nothing it does not own.
JSPRITE::JSPRITE(unsigned long, int, int, int, int) {
    renderer = widgets::Renderer();
    quad.tex = 0;
    imageSize = JST::iPOINT(0, 0);
    InitFromSize(1.0f);
}

JSPRITE::JSPRITE(unsigned long, float, float, float, float) {
    renderer = widgets::Renderer();
    quad.tex = 0;
    imageSize = JST::iPOINT(0, 0);
    InitFromSize(1.0f);
}

void JSPRITE::InitFromSize(float t) {
    imageSize2 = imageSize;
    const float w = static_cast<float>(imageSize.x);
    const float h = static_cast<float>(imageSize.y);
    // Each corner is x, y, u, v, with t the largest texel coordinate.
    quad.v[0] = {0.0f, 0.0f, 0.0f, 0.0f};  // left-top
    quad.v[1] = {0.0f, h, 0.0f, t};        // left-bottom
    quad.v[2] = {w, h, t, t};              // right-bottom
    quad.v[3] = {w, 0.0f, t, 0.0f};        // right-top
    quad.blend = VUZ::JENUM::BLEND_ALPHA;
    quad.layer = 50;
    quad.col = 0xFFFFFFFF;
    hotSpot = JST::iPOINT(imageSize.x / 2, imageSize.y / 2);
    pos = JST::fPOINT(0.0f, 0.0f);
    angle = 0.0f;
    scale = JST::fPOINT(1.0f, 1.0f);
}

JSPRITE::~JSPRITE() { Release(); }

void JSPRITE::Release() {
    if (quad.tex != 0 && renderer) renderer->TextureFree(quad.tex);
    // Zeroing the handle lets Release run again, as the destructor does, without freeing twice.
    quad.tex = 0;
}

int JSPRITE::Update(int, float) { return 0; }
int JSPRITE::Message(int) { return 0; }

int JSPRITE::Render(int) {
    RenderMe(pos.x, pos.y, scale.x, scale.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int JSPRITE::Render(float x, float y) {
    RenderMe(x, y, scale.x, scale.y, angle, hotSpot.x, hotSpot.y);
    return 0;
}

int JSPRITE::Render(float x, float y, float a) {
    RenderMe(x, y, scale.x, scale.y, a, hotSpot.x, hotSpot.y);
    return 1;
}

int JSPRITE::RenderMe(float x, float y, float sx, float sy, float a, int hx, int hy) {
    if (renderer) renderer->RenderVUZ4(&quad, x, y, sx, sy, a, hx, hy);
    return 0;
}

void JSPRITE::RenderInfo() {
    if (renderer) renderer->RenderLine(quad.v[0].x, quad.v[0].y, quad.v[2].x, quad.v[2].y, 0);
}

void JSPRITE::SetSizePix(int w, int h) {
    // Only the right and bottom edges move; the left-top corner and the hot spot stay where they
    // are.
    const float right = quad.v[0].x + static_cast<float>(w);
    const float bottom = quad.v[0].y + static_cast<float>(h);
    quad.v[2].x = right;
    quad.v[3].x = right;
    quad.v[1].y = bottom;
    quad.v[2].y = bottom;
}

void JSPRITE::SetTexelCoord(float left, float top, float right, float bottom) {
    quad.v[0].u = left;
    quad.v[1].u = left;
    quad.v[2].u = right;
    quad.v[3].u = right;
    quad.v[0].v = top;
    quad.v[3].v = top;
    quad.v[1].v = bottom;
    quad.v[2].v = bottom;
}

void JSPRITE::StreckenTexelz() {
    // An image of no size cannot be repeated; keep the texels finite.
    const float w = static_cast<float>(static_cast<int>(QuadWidth()));
    const float h = static_cast<float>(static_cast<int>(QuadHeight()));
    // Example: a quad 256 wide over a 64-pixel image gives u = 4.
    const float u = imageSize.x != 0 ? w / static_cast<float>(imageSize.x) : 0.0f;
    const float v = imageSize.y != 0 ? h / static_cast<float>(imageSize.y) : 0.0f;
    SetTexelCoord(0.0f, 0.0f, u, v);
}

void JSPRITE::CompressTexture() {
    for (VUZ::VUZVERTEX& c : quad.v) {
        // Only texels at exactly 0 or 1 move inward, by 0.005; the 0.99 set by the texture
        // constructor is left as it is.
        if (c.u == 0.0f) c.u = 0.005f;
        else if (c.u == 1.0f) c.u = 0.995f;
        if (c.v == 0.0f) c.v = 0.005f;
        else if (c.v == 1.0f) c.v = 0.995f;
    }
}

void JSPRITE::CalculateHotSpot(VUZ::JENUM::HOT_SPOT where) {
    const int w = static_cast<int>(QuadWidth());
    const int h = static_cast<int>(QuadHeight());
    // Value 6, and any value outside 0..8, leaves the hot spot as it was.
    switch (static_cast<int>(where)) {
        case 0: hotSpot = JST::iPOINT(w / 2, h / 2); break;
        case 1: hotSpot = JST::iPOINT(0, 0); break;
        case 2: hotSpot = JST::iPOINT(w, 0); break;
        case 3: hotSpot = JST::iPOINT(0, h); break;
        case 4: hotSpot = JST::iPOINT(w, h); break;
        case 5: hotSpot = JST::iPOINT(w / 2, 0); break;
        case 7: hotSpot = JST::iPOINT(0, h / 2); break;
        case 8: hotSpot = JST::iPOINT(w, h / 2); break;
        default: break;
    }
}

void JSPRITE::SetHotSpot(int x, int y) { hotSpot = JST::iPOINT(x, y); }

void JSPRITE::SetPos(int x, int y) {
    pos.x = static_cast<float>(x);
    pos.y = static_cast<float>(y);
}

void JSPRITE::Move(int dx, int dy) {
    pos.x += static_cast<float>(dx);
    pos.y += static_cast<float>(dy);
}

float JSPRITE::HowFarPsnt(int x, int y) {
    const float dx = pos.x - static_cast<float>(x);
    const float dy = pos.y - static_cast<float>(y);
    // Distance in units of the image height: pos (0, 0), point (30, 40) and height 100 give 0.5.
    return std::sqrt(dx * dx + dy * dy) / static_cast<float>(imageSize.y);
}

int JSPRITE::GetMyTexWidth(VUZ::JENUM::POWER_OF_TWO which) const {
    // Both sizes match after InitFromSize, which copies imageSize into imageSize2.
    return which == VUZ::JENUM::POT_IMAGE ? imageSize.x : imageSize2.x;
}

int JSPRITE::GetMyTexHeight(VUZ::JENUM::POWER_OF_TWO which) const {
    return which == VUZ::JENUM::POT_IMAGE ? imageSize.y : imageSize2.y;
}
