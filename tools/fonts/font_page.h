#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace fonttool {

// How a glyph page is coloured. Tinted fonts are white with anti-aliased
// alpha (the game multiplies them by the text colour); the score font is
// drawn untinted, so it carries its own fill and outline.
enum class PageStyle { WhiteTinted, GoldOutlined };

struct FontRecipe {
    std::string name;          // file stem: <name>.fnt and <name>_0.png
    std::string ttfFile;       // TrueType file inside the font folder
    std::string face;          // face name written into the table
    int size = 0;              // line height = cell height in pixels
    int padding = 0;           // horizontal padding = minus the letter spacing
    int pageWidth = 256;       // power of two
    int minPageHeight = 64;    // grown to the next power of two when needed
    PageStyle style = PageStyle::WhiteTinted;
    std::vector<int> codes;    // code points to render; the space goes last
};

// Renders one font: writes <fntDir>/<name>.fnt and <pageDir>/<name>_0.png.
// Returns false with a message when the TrueType file is unusable or a
// character is missing from it.
bool MakeFont(const FontRecipe& recipe, const std::filesystem::path& ttfDir,
              const std::filesystem::path& fntDir, const std::filesystem::path& pageDir,
              std::string& error);

}  // namespace fonttool
