// Renders the game's three bitmap fonts from the DejaVu TrueType fonts.
//   make_fonts <ttf folder> <folder for .fnt files> <folder for page images>
#include <cstdio>
#include <string>
#include <vector>

#include "font_page.h"

namespace {

void AddRange(std::vector<int>& codes, int first, int last) {
    for (int c = first; c <= last; ++c) codes.push_back(c);
}

// Latin-1 and Cyrillic text with typographic extras; the space is written
// last so a character the font lacks advances like a space.
std::vector<int> TextCharacters() {
    std::vector<int> codes;
    AddRange(codes, 0x21, 0x7E);
    AddRange(codes, 0xA0, 0xFF);
    AddRange(codes, 0x400, 0x45F);
    AddRange(codes, 0x490, 0x491);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x201E, 0x2026, 0x2116})
        codes.push_back(c);
    codes.push_back(0x20);
    return codes;
}

std::vector<int> ScoreCharacters() {
    std::vector<int> codes;
    for (char c : std::string("+-0123456789x%:")) codes.push_back(static_cast<unsigned char>(c));
    codes.push_back(0x20);
    return codes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <ttf folder> <fnt folder> <page folder>\n", argv[0]);
        return 2;
    }
    using fonttool::FontRecipe;
    using fonttool::PageStyle;
    const std::vector<FontRecipe> fonts = {
        {"Font_big", "DejaVuSans-Bold.ttf", "DejaVu Sans Bold", 30, 8, 1024, 256,
         PageStyle::WhiteTinted, TextCharacters()},
        {"DadiduDavar", "DejaVuSans.ttf", "DejaVu Sans", 20, 6, 512, 256,
         PageStyle::WhiteTinted, TextCharacters()},
        {"numbers", "DejaVuSans-Bold.ttf", "DejaVu Sans Bold", 36, 8, 256, 128,
         PageStyle::GoldOutlined, ScoreCharacters()},
    };
    for (const FontRecipe& recipe : fonts) {
        std::string error;
        if (!fonttool::MakeFont(recipe, argv[1], argv[2], argv[3], error)) {
            std::fprintf(stderr, "make_fonts: %s: %s\n", recipe.name.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
