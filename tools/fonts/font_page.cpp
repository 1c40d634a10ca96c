/*
 * Renders one bitmap font from a TrueType file with stb_truetype and writes it as a single RGBA
 * PNG page plus an XML table in the AngelCode BMFont layout. MakeFont scales the font so its em
 * takes kEmShare of the line height and places one cell per code point on shelves. Every cell is
 * `recipe.size` high and the glyph's advance plus the padding wide. Each cell's coverage from
 * RenderCoverage is painted into the shared page by PaintWhite or PaintGold, and the PNG is
 * written before the .fnt table.
 */
#include "font_page.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

// Private copies of the stb libraries (static, so the tool's library links
// beside the game's own).
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fonttool {
namespace {

// Glyph cells are kept this far apart (and from the page edge) so that
// filtered, scaled text never picks up a neighbour's edge.
constexpr int kGap = 2;
// Share of the line height given to the em square; leaves room for
// Cyrillic capitals with diacritics.
constexpr float kEmShare = 0.78f;

// One glyph's slot on the page: `x`,`y` is its top-left pixel, `width` is advance plus padding,
// and its height is always the recipe's line height.
struct Cell {
    int code = 0;
    int advance = 0;  // true advance in pixels
    int x = 0, y = 0, width = 0;
};

// The page vector goes straight to stbi_write_png as 4-channel bytes, so this must stay four
// one-byte members in r, g, b, a order.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// Smallest power of two not below `v`, and 1 for any `v` of 1 or less; for example 130 gives 256.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Escapes just enough for a value inside double quotes.
std::string XmlEscapeFace(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '"') out += "&quot;";
        else if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else out += c;
    }
    return out;
}

// Coverage of one cell: renders the glyph with its pen origin padding/2 px
// from the left edge and its baseline at a fixed row; ink outside the cell
// is clipped.
std::vector<std::uint8_t> RenderCoverage(const stbtt_fontinfo& font, float scale, int baseline,
                                         int code, int originX, int cellW, int cellH) {
    // Starts all zero, so clipped or blank pixels stay transparent.
    std::vector<std::uint8_t> cover(static_cast<size_t>(cellW) * cellH, 0);
    int x0, y0, x1, y1;
    // The box is relative to the pen origin and baseline, so `y0` is negative for ink above the
    // baseline.
    stbtt_GetCodepointBitmapBox(&font, code, scale, scale, &x0, &y0, &x1, &y1);
    const int gw = x1 - x0, gh = y1 - y0;
    // A glyph with no ink, such as the space, has an empty box and gets an all-zero cell.
    if (gw <= 0 || gh <= 0) return cover;
    std::vector<std::uint8_t> glyph(static_cast<size_t>(gw) * gh, 0);
    stbtt_MakeCodepointBitmap(&font, glyph.data(), gw, gh, gw, scale, scale, code);
    for (int j = 0; j < gh; ++j) {
        // With the baseline at row 23 and `y0` = -20, the glyph's top row lands on cell row 3.
        const int cy = baseline + y0 + j;
        if (cy < 0 || cy >= cellH) continue;
        for (int i = 0; i < gw; ++i) {
            const int cx = originX + x0 + i;
            if (cx < 0 || cx >= cellW) continue;
            cover[static_cast<size_t>(cy) * cellW + cx] = glyph[static_cast<size_t>(j) * gw + i];
        }
    }
    return cover;
}

// White fill, alpha = coverage.
void PaintWhite(const std::vector<std::uint8_t>& cover, int cellW, int cellH,
                std::vector<Rgba>& page, int pageW, int px, int py) {
    // Overwrites every pixel of the cell, including transparent ones, so cells must not overlap;
    // the layout's gaps keep them apart.
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            const std::uint8_t a = cover[static_cast<size_t>(y) * cellW + x];
            page[static_cast<size_t>(py + y) * pageW + px + x] = {255, 255, 255, a};
        }
}

// Gold-to-orange fill from top to bottom with a dark 2-px outline.
void PaintGold(const std::vector<std::uint8_t>& cover, int cellW, int cellH,
               std::vector<Rgba>& page, int pageW, int px, int py) {
    constexpr int kOutline = 2;
    // Grows the coverage by about two pixels: each `ring` pixel takes the highest coverage among
    // the offsets with dx²+dy² ≤ 5, which is the 5×5 square without its corners (21 offsets).
    std::vector<std::uint8_t> ring(cover.size(), 0);
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            int best = 0;
            for (int dy = -kOutline; dy <= kOutline; ++dy)
                for (int dx = -kOutline; dx <= kOutline; ++dx) {
                    if (dx * dx + dy * dy > kOutline * kOutline + 1) continue;
                    const int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= cellW || sy >= cellH) continue;
                    best = std::max<int>(best, cover[static_cast<size_t>(sy) * cellW + sx]);
                }
            ring[static_cast<size_t>(y) * cellW + x] = static_cast<std::uint8_t>(best);
        }
    const Rgba top{255, 226, 92, 255}, bottom{244, 120, 16, 255}, edge{70, 30, 6, 255};
    for (int y = 0; y < cellH; ++y) {
        // `t` runs from 0 on the top row to 1 on the bottom row; a one-row cell takes the top
        // colour.
        const float t = cellH > 1 ? float(y) / float(cellH - 1) : 0.f;
        const float fr = top.r + (bottom.r - top.r) * t;
        const float fg = top.g + (bottom.g - top.g) * t;
        const float fb = top.b + (bottom.b - top.b) * t;
        for (int x = 0; x < cellW; ++x) {
            const size_t i = static_cast<size_t>(y) * cellW + x;
            const float c = cover[i] / 255.f;
            const float o = ring[i] / 255.f;
            // Alpha is the larger of glyph and outline coverage, so the outline stays opaque where
            // the glyph itself is faint.
            const float a = std::max(c, o);
            Rgba out{0, 0, 0, 0};
            if (a > 0.f) {
                // The colour blends from the edge colour to the gradient by glyph coverage. For
                // example, with c = 0.5 on the top row, red is 70 + (255 − 70) × 0.5 = 162.5,
                // which rounds to 163. Pixels that are only in the ring take the edge colour.
                out.r = static_cast<std::uint8_t>(std::lround(edge.r + (fr - edge.r) * c));
                out.g = static_cast<std::uint8_t>(std::lround(edge.g + (fg - edge.g) * c));
                out.b = static_cast<std::uint8_t>(std::lround(edge.b + (fb - edge.b) * c));
                out.a = static_cast<std::uint8_t>(std::lround(a * 255.f));
            }
            page[static_cast<size_t>(py + y) * pageW + px + x] = out;
        }
    }
}

// Fails on a file that cannot be opened and also on an empty one.
bool ReadWhole(const std::filesystem::path& file, std::vector<unsigned char>& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

}  // namespace

// Stops at the first failure and sets `error`. The PNG page is written before the .fnt table, so a
// failure while writing the table leaves the new page in place.
bool MakeFont(const FontRecipe& recipe, const std::filesystem::path& ttfDir,
              const std::filesystem::path& fntDir, const std::filesystem::path& pageDir,
              std::string& error) {
    std::vector<unsigned char> ttf;
    const auto ttfPath = ttfDir / recipe.ttfFile;
    if (!ReadWhole(ttfPath, ttf)) {
        error = "cannot read " + ttfPath.string();
        return false;
    }
    stbtt_fontinfo font;
    // Uses the first font in the file.
    if (!stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "not a TrueType font: " + ttfPath.string();
        return false;
    }
    // The em square gets `kEmShare` of the line height: at size 30 that is 23.4 px.
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, kEmShare * float(recipe.size));
    int ascent, descent, lineGap;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    // Centre the font's ascent..descent band in the cell.
    const float band = (ascent - descent) * scale;
    // `descent` is negative, so `band` is the full ascent-to-descent height. If ascent is 22 px
    // and descent is −6 px at size 30, the band is 28, the top margin is 1 and the baseline is row
    // 23.
    const int baseline = static_cast<int>(std::lround((recipe.size - band) / 2.f + ascent * scale));

    // Lay out the cells on shelves of one line height.
    std::vector<Cell> cells;
    int x = kGap, y = kGap;
    for (int code : recipe.codes) {
        // Only the space may map to glyph 0; any other code point without a glyph aborts the whole
        // font.
        if (code != 32 && stbtt_FindGlyphIndex(&font, code) == 0) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "U+%04X missing from ", code);
            error = buf + recipe.ttfFile;
            return false;
        }
        int adv, lsb;
        stbtt_GetCodepointHMetrics(&font, code, &adv, &lsb);
        Cell c;
        c.code = code;
        c.advance = static_cast<int>(std::lround(adv * scale));
        c.width = c.advance + recipe.padding;
        // Starts a new shelf when this cell and its trailing gap would pass the page's right edge;
        // each shelf is one line height plus the gap lower.
        if (x + c.width + kGap > recipe.pageWidth) {
            x = kGap;
            y += recipe.size + kGap;
        }
        c.x = x;
        c.y = y;
        x += c.width + kGap;
        cells.push_back(c);
    }
    // The bottom of the last shelf plus the gap, raised to a power of two and to at least
    // `minPageHeight`. For example, 98 + 30 + 2 = 130 becomes 256.
    const int pageH = std::max(recipe.minPageHeight, NextPowerOfTwo(y + recipe.size + kGap));
    std::vector<Rgba> page(static_cast<size_t>(recipe.pageWidth) * pageH, Rgba{0, 0, 0, 0});
    for (const Cell& c : cells) {
        const auto cover =
            RenderCoverage(font, scale, baseline, c.code, recipe.padding / 2, c.width, recipe.size);
        if (recipe.style == PageStyle::GoldOutlined)
            PaintGold(cover, c.width, recipe.size, page, recipe.pageWidth, c.x, c.y);
        else
            PaintWhite(cover, c.width, recipe.size, page, recipe.pageWidth, c.x, c.y);
    }

    const std::string pageName = recipe.name + "_0.png";
    const auto pagePath = pageDir / pageName;
    if (!stbi_write_png(pagePath.string().c_str(), recipe.pageWidth, pageH, 4, page.data(),
                        recipe.pageWidth * 4)) {
        error = "cannot write " + pagePath.string();
        return false;
    }

    std::ostringstream fnt;
    // Half the padding is written as the left and right padding and as a negative `xoffset`. The
    // cell is therefore drawn so the glyph's pen origin falls on the pen, and `xadvance` stays the
    // unpadded advance, so the padding never widens the spacing.
    const int half = recipe.padding / 2;
    fnt << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<font>\n";
    fnt << "  <info face=\"" << XmlEscapeFace(recipe.face) << "\" size=\"" << recipe.size
        << "\" bold=\"" << (recipe.face.find("Bold") != std::string::npos ? 1 : 0) << "\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\""
        << " aa=\"1\" padding=\"0," << half << ",0," << half << "\" spacing=\"" << kGap << ","
        << kGap << "\"/>\n";
    fnt << "  <common lineHeight=\"" << recipe.size << "\" base=\"" << baseline << "\" scaleW=\""
        << recipe.pageWidth << "\" scaleH=\"" << pageH << "\" pages=\"1\" packed=\"0\"/>\n";
    fnt << "  <pages>\n    <page id=\"0\" file=\"" << pageName << "\"/>\n  </pages>\n";
    fnt << "  <chars count=\"" << cells.size() << "\">\n";
    for (const Cell& c : cells)
        fnt << "    <char id=\"" << c.code << "\" x=\"" << c.x << "\" y=\"" << c.y << "\" width=\""
            << c.width << "\" height=\"" << recipe.size << "\" xoffset=\"" << -half
            << "\" yoffset=\"0\" xadvance=\"" << c.advance
            << "\" page=\"0\" chnl=\"15\"/>\n";
    fnt << "  </chars>\n</font>\n";

    const auto fntPath = fntDir / (recipe.name + ".fnt");
    // Written in place, so an existing table is truncated before the write.
    std::ofstream out(fntPath, std::ios::binary | std::ios::trunc);
    out << fnt.str();
    if (!out.flush()) {
        error = "cannot write " + fntPath.string();
        return false;
    }
    return true;
}

}  // namespace fonttool
