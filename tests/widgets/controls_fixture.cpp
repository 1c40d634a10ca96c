/*
 * Writes the image and font files the control tests load, and reads back which characters a list
 * of draw calls put on screen. WriteFont places glyph c at x = c * 10 on a 1280-wide page, so its
 * left u is c * 10 / 1280 = c / 128. GlyphsDrawn inverts that by rounding u * 128.
 */
#include "controls_fixture.h"

#include <cmath>
#include <fstream>

#include "platform/image.h"

namespace controls_test {

void WriteImage(const std::string& name, int w, int h) {
    platform::Image img;
    img.width = w;
    img.height = h;
    // Opaque white pixels; the product is taken in size_t before the multiplication.
    img.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFFFFFFFu);
    ASSERT_TRUE(platform::SaveImageFile(name, img));
}

std::string WriteFont(int size) {
    WriteImage("test_page.png", 1280, size);
    std::ofstream f("test.fnt");
    f << "<?xml version=\"1.0\"?>\n<font>\n<info face=\"t\" size=\"" << size << "\"/>\n"
      << "<pages><page id=\"0\" file=\"test_page.png\"/></pages>\n<chars count=\"95\">\n";
    for (int c = 32; c <= 126; ++c) {
        f << "<char id=\"" << c << "\" x=\"" << c * 10 << "\" y=\"0\" width=\"10\" height=\"" << size
          << "\" xoffset=\"0\" yoffset=\"0\"/>\n";
    }
    f << "</chars>\n</font>\n";
    return "test.fnt";
}

std::u16string GlyphsDrawn(const std::vector<platform::DrawCall>& draws, unsigned long pageTexture) {
    std::u16string out;
    for (const platform::DrawCall& d : draws) {
        // Untextured quads, such as a tip's filled box, and quads from other textures carry no
        // glyph and are skipped.
        if (d.kind != platform::DrawCall::Kind::Quad || d.texture == 0) continue;
        if (d.texture != static_cast<platform::TextureHandle>(pageTexture)) continue;
        out.push_back(static_cast<char16_t>(std::lround(d.vertices[0].u * 128.0f)));
    }
    return out;
}

}  // namespace controls_test
