#pragma once
#include "engine/points.h"
#include "engine/quad.h"
#include "engine/screen_object.h"
#include "widgets/sprite_enums.h"

namespace VUZ {
class JINGFX;
}

// The textured quad that most visible objects are made of. It owns one
// texture, knows the size of the image it was made from, and draws itself at a
// position with a scale, an angle and a hot spot (the point that lands on the
// position and about which it scales and turns).
class JSPRITE : public JST::STO {
public:
    // Loads the image through the pack selected on the file object, else as a
    // plain file. The int has no effect. Texels 0..1, hot spot at the centre.
    explicit JSPRITE(const char* imageName, int unused = 0);
    // Wraps (and takes ownership of) a texture the caller has just created or
    // loaded; its size is the renderer's last texture size. Texels 0..0.99.
    explicit JSPRITE(unsigned long texture);
    // An empty placeholder that is never drawn: holds no texture.
    JSPRITE();
    // Set no field; kept for completeness.
    JSPRITE(unsigned long, int, int, int, int);
    JSPRITE(unsigned long, float, float, float, float);
    virtual ~JSPRITE();

    JSPRITE(const JSPRITE&) = delete;
    JSPRITE& operator=(const JSPRITE&) = delete;

    int Update(int, float) override;
    // Own position, scale, angle; 0.
    int Render(int) override;
    int Message(int) override;

    // At (x, y) with own scale and angle; 0.
    int Render(float x, float y);
    // At (x, y) with own scale and the given angle; 1.
    int Render(float x, float y, float angle);
    // Everything given; a vertical scale of 0 means the horizontal one. 0.
    int RenderMe(float x, float y, float sx, float sy, float angle, int hx, int hy);
    // Debugging aid: a line across the quad in untransformed coordinates.
    void RenderInfo();

    // Right corners to x = left + w, bottom corners to y = top + h.
    void SetSizePix(int w, int h);
    void ResizePix(int, int) {}
    void SetTexelCoord(float left, float top, float right, float bottom);
    // Texels so that the image repeats over a larger quad (or is cropped by a
    // smaller one) instead of stretching.
    void StreckenTexelz();
    // Pulls texel coordinates of exactly 0 and 1 in to 0.005 and 0.995.
    void CompressTexture();
    void CalculateHotSpot(VUZ::JENUM::HOT_SPOT where);
    void SetHotSpot(int x, int y);

    void SetPos(int x, int y);
    void Move(int dx, int dy);
    // Distance from the position to (x, y) over the image height.
    float HowFarPsnt(int x, int y);

    int GetMyTexWidth(VUZ::JENUM::POWER_OF_TWO which = VUZ::JENUM::POT_IMAGE) const;
    int GetMyTexHeight(VUZ::JENUM::POWER_OF_TWO which = VUZ::JENUM::POT_IMAGE) const;

    unsigned long GetTexture() const { return quad.tex; }
    // Replaces the handle; the old texture is NOT freed (the caller keeps it).
    void SetTexture(unsigned long texture) { quad.tex = texture; }
    // Frees the texture now and clears the handle.
    void Release();

    unsigned long GetColor() const { return quad.col; }
    void SetColor(int argb) { quad.col = static_cast<unsigned long>(static_cast<unsigned int>(argb)); }
    void SetBlendMode(VUZ::JENUM::BLEND_MODE mode) { quad.blend = mode; }

    // Quad width and height (right x - left x, bottom y - top y).
    float QuadWidth() const { return quad.v[3].x - quad.v[0].x; }
    float QuadHeight() const { return quad.v[1].y - quad.v[0].y; }

    VUZ::JINGFX* renderer = nullptr;  // not owned
    VUZ::VUZ4 quad;
    JST::iPOINT hotSpot;
    JST::iPOINT imageSize;
    JST::iPOINT imageSize2;  // the same again; reported for an argument other than 1

private:
    void InitFromSize(float texelExtent);
};
