/*
 * Writes a white 1280-pixel-wide page PNG and an XML font file that names it, with one glyph entry
 * for each code from 32 to 126.
 */
#include "support/bitmap_font.h"

#include <fstream>

#include "support/image_files.h"

namespace testsupport {

std::string WriteBitmapFont(const std::string& fontFile, const std::string& pageFile, int size) {
    WritePng(pageFile, 1280, size);
    std::ofstream f(fontFile);
    f << "<?xml version=\"1.0\"?>\n<font>\n<info face=\"t\" size=\"" << size << "\"/>\n"
      << "<pages><page id=\"0\" file=\"" << pageFile << "\"/></pages>\n<chars count=\"95\">\n";
    // Each glyph sits at x = code * 10 on the 1280-wide page, so its u is code / 128. For example,
    // 'A' (65) sits at x 650 and u 0.5078, which GlyphsDrawn rounds back to 65.
    for (int c = 32; c <= 126; ++c) {
        f << "<char id=\"" << c << "\" x=\"" << c * 10 << "\" y=\"0\" width=\"10\" height=\"" << size
          << "\" xoffset=\"0\" yoffset=\"0\"/>\n";
    }
    f << "</chars>\n</font>\n";
    return fontFile;
}

}  // namespace testsupport
