// The bitmap-font maker: cells of advance + padding on full-height rows,
// the space last, pages grown to a power of two, refusals reported.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "decoders.h"
#include "font_page.h"
#include "support/temp_folder.h"

namespace datacheck {
namespace {

namespace fs = std::filesystem;
// Folder holding the DejaVu TTF files the recipes name; these tests need it installed.
const fs::path kTtf = "/usr/share/fonts/truetype/dejavu";

// Size 20 and padding 6 are the numbers the checks below expect for row height and extra cell
// width.
fonttool::FontRecipe Recipe(std::vector<int> codes, int pageWidth = 128) {
    fonttool::FontRecipe recipe;
    recipe.name = "Probe";
    recipe.ttfFile = "DejaVuSans.ttf";
    recipe.face = "DejaVu Sans";
    recipe.size = 20;
    recipe.padding = 6;
    recipe.pageWidth = pageWidth;
    recipe.minPageHeight = 16;
    recipe.codes = std::move(codes);
    return recipe;
}

// Reads the whole file as bytes; it is empty when the file cannot be opened, which then makes
// DecodeImage fail.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FontMaker, CellsAreAdvancePlusPaddingOnFullHeightRowsWithTheSpaceLast) {
    const fs::path out = testsupport::CurrentTestFolder();
    std::vector<int> codes;
    for (int c = 'A'; c <= 'Z'; ++c) codes.push_back(c);
    codes.push_back(0x416);  // Ж
    codes.push_back(' ');
    std::string error;
    // 26 capitals, Ж and the space make 28 glyphs on a 64-px-wide page, written into the test's
    // own folder.
    ASSERT_TRUE(fonttool::MakeFont(Recipe(codes, 64), kTtf, out, out, error)) << error;

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((out / "Probe.fnt").c_str()));
    const auto root = doc.document_element();
    // The first child of the root carries the size the recipe asked for.
    EXPECT_EQ(root.first_child().attribute("size").as_int(), 20);
    EXPECT_STREQ(root.child("pages").first_child().attribute("file").value(), "Probe_0.png");
    const auto page = DecodeImage(ReadAll(out / "Probe_0.png"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, 64);
    // n & (n - 1) is zero only for powers of two (and for zero, which the next check rules out).
    EXPECT_EQ(page->height & (page->height - 1), 0) << "power of two";
    EXPECT_GE(page->height, 128) << "28 glyphs cannot fit on fewer rows of 64 px";

    int count = 0, last = 0;
    // next_sibling("char") skips any non-char nodes; count and last track every glyph seen.
    for (auto n = root.child("chars").first_child(); n; n = n.next_sibling("char")) {
        ++count;
        last = n.attribute("id").as_int();
        SCOPED_TRACE(last);
        // Each cell is the advance plus the padding of 6, sits on a full 20-px row with no
        // vertical offset, and lies wholly inside the page.
        EXPECT_EQ(n.attribute("width").as_int(), n.attribute("xadvance").as_int() + 6);
        EXPECT_EQ(n.attribute("height").as_int(), 20);
        EXPECT_EQ(n.attribute("yoffset").as_int(), 0);
        EXPECT_LE(n.attribute("x").as_int() + n.attribute("width").as_int(), page->width);
        EXPECT_LE(n.attribute("y").as_int() + 20, page->height);
    }
    EXPECT_EQ(count, 28);
    EXPECT_EQ(root.child("chars").attribute("count").as_int(), 28);
    // The space (id 32) must be the last glyph.
    EXPECT_EQ(last, ' ');
}

TEST(FontMaker, TintedPagesAreWhiteAndScorePagesCarryTheirOwnColours) {
    const fs::path out = testsupport::CurrentTestFolder();
    // Both styles write the same Probe_0.png, so each round decodes the page it just made.
    for (const auto style : {fonttool::PageStyle::WhiteTinted, fonttool::PageStyle::GoldOutlined}) {
        auto recipe = Recipe({'8', ' '});
        recipe.style = style;
        std::string error;
        ASSERT_TRUE(fonttool::MakeFont(recipe, kTtf, out, out, error)) << error;
        const auto page = DecodeImage(ReadAll(out / "Probe_0.png"));
        ASSERT_TRUE(page);
        bool white = true, dark = false, ink = false;
        // Walks the pixels four bytes at a time and skips fully transparent ones; ink records that
        // anything was drawn.
        for (size_t i = 0; i < page->rgba.size(); i += 4) {
            if (page->rgba[i + 3] == 0) continue;
            ink = true;
            white = white && page->rgba[i] == 255 && page->rgba[i + 1] == 255 && page->rgba[i + 2] == 255;
            // Any opaque pixel with red below 100 counts as dark outline.
            dark = dark || (page->rgba[i + 3] == 255 && page->rgba[i] < 100);
        }
        EXPECT_TRUE(ink);
        if (style == fonttool::PageStyle::WhiteTinted) {
            EXPECT_TRUE(white) << "tinted glyphs must be white";
        } else {
            EXPECT_TRUE(dark) << "score glyphs need a dark outline";
        }
    }
}

TEST(FontMaker, RefusesACharacterTheFontLacksOrAMissingFontFile) {
    const fs::path out = testsupport::CurrentTestFolder();
    std::string error;
    // 0xFFFF is a code the font lacks, and the error is expected to name it as U+FFFF.
    EXPECT_FALSE(fonttool::MakeFont(Recipe({'A', 0xFFFF, ' '}), kTtf, out, out, error));
    EXPECT_NE(error.find("U+FFFF"), std::string::npos) << error;
    auto recipe = Recipe({'A', ' '});
    recipe.ttfFile = "NoSuchFont.ttf";
    EXPECT_FALSE(fonttool::MakeFont(recipe, kTtf, out, out, error));
    // Neither refusal may leave a descriptor behind. The folder is fresh for this test, so a
    // Probe.fnt here could only come from one of them.
    EXPECT_FALSE(fs::exists(out / "Probe.fnt"));
}

}  // namespace
}  // namespace datacheck
