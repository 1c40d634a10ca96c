#pragma once

namespace platform {

// Which axes of a texture a quad repeats: an axis whose texture coordinates
// stay inside the image (0 to 1) is clamped to its edge, so a scaled,
// filtered draw of one slice of a framed image (a corner, an edge strip) does
// not bleed the opposite edge of the image into its border; an axis whose
// coordinates run past the image repeats it.
struct TextureWrap {
    bool s = true;  // across (u)
    bool t = true;  // down (v)

    // A small key for caching the state set on a texture.
    int Key() const { return (s ? 1 : 0) | (t ? 2 : 0); }
};

// The wrap a quad with these four pairs of texture coordinates needs.
TextureWrap WrapForCoordinates(const float u[4], const float v[4]);

}  // namespace platform
