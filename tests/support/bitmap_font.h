#pragma once
// A small bitmap font for tests and reading its glyphs back from the draw log.
#include <cmath>
#include <string>
#include <vector>

#include "platform/fakes/recording_gpu.h"

namespace testsupport {

// Writes the font file and its page (a white PNG) into the working directory:
// glyphs for codes 32..126, each 10 px wide and `size` high, laid out so that
// a glyph's left texel u is code / 128. Returns the font file's name.
std::string WriteBitmapFont(const std::string& fontFile, const std::string& pageFile, int size);

// The characters drawn with the page texture of such a font, in drawing order.
template <class Text>
Text GlyphsDrawn(const std::vector<platform::DrawCall>& draws, unsigned long pageTexture) {
    Text out;
    for (const platform::DrawCall& d : draws) {
        if (d.kind != platform::DrawCall::Kind::Quad || d.texture == 0) continue;
        if (d.texture != static_cast<platform::TextureHandle>(pageTexture)) continue;
        out.push_back(static_cast<typename Text::value_type>(std::lround(d.vertices[0].u * 128.0f)));
    }
    return out;
}

}  // namespace testsupport
