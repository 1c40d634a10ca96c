#include "widgets/font.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/data_file_report.h"
#include "engine/utf8.h"
#include "platform/fs.h"
#include "widgets/sprite.h"

namespace VUZ {
namespace {

pugi::xml_node FirstElement(pugi::xml_node parent) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return pugi::xml_node();
}

constexpr std::size_t kWideMax = 599;

// The size is kept within the largest page side a texture can have, either
// way, so the line height and the spacing a quarter of it gives stay small
// enough for the measurement and layout sums.
constexpr int kMaxFontSize = 16384;

}  // namespace

JFONT::JFONT(const char* path, int) {
    const char* name = path ? path : "";
    std::printf("loading font %s\n", name);

    pugi::xml_document doc;
    DataFileProblem why;
    const bool ok = ReadXmlDataFile(name, doc, &why);
    pugi::xml_node root;
    if (!ok) {
        std::printf("Cant open file %sFont not loaded \n", name);
        // A font without a name is what the configuration gave; only a named
        // file is the game data's fault.
        if (*name) ReportDataFile(name, why.problem, why.detail, "the texts of this font are not drawn");
    } else {
        root = FirstElement(doc);
    }
    fileSize = std::clamp(FirstElement(root).attribute("size").as_int(0), -kMaxFontSize, kMaxFontSize);
    const std::string pageName = FirstElement(root.child("pages")).attribute("file").as_string("");

    page = new JSPRITE(pageName.c_str(), 0);
    renderer = page->renderer;
    page->SetBlendMode(JENUM::BLEND_ALPHA);
    page->quad.layer = 100;
    page->SetHotSpot(0, 0);
    page->SetSizePix(fileSize, fileSize);
    if (fileSize == 0) std::printf("size==0!!!\n");

    const int pageWidth = std::max(0, page->GetMyTexWidth());
    const int pageHeight = std::max(0, page->GetMyTexHeight());
    const float pageW = static_cast<float>(pageWidth);
    const float pageH = static_cast<float>(pageHeight);
    pugi::xml_node chars = root.child("chars");
    for (pugi::xml_node c = FirstElement(chars); c; c = c.next_sibling("char")) {
        auto* g = new JFONT_GLYPH;
        g->code = c.attribute("id").as_int(0);
        // The glyph's rectangle is kept on its page, and its offsets within a
        // page's size, so no width, height or offset can run the pen or the
        // measurement out of range.
        const int x = std::clamp(c.attribute("x").as_int(0), 0, pageWidth);
        const int y = std::clamp(c.attribute("y").as_int(0), 0, pageHeight);
        g->width = std::clamp(c.attribute("width").as_int(0), 0, pageWidth - x);
        g->height = std::clamp(c.attribute("height").as_int(0), 0, pageHeight - y);
        g->xoffset = std::clamp(c.attribute("xoffset").as_int(0), -pageWidth, pageWidth);
        g->yoffset = std::clamp(c.attribute("yoffset").as_int(0), -pageHeight, pageHeight);
        // A page of no size (it could not be loaded) gives empty texels
        // rather than a division by zero.
        g->u0 = pageW > 0 ? static_cast<float>(x) / pageW : 0.0f;
        g->v0 = pageH > 0 ? static_cast<float>(y) / pageH : 0.0f;
        g->u1 = pageW > 0 ? static_cast<float>(x + g->width) / pageW : 0.0f;
        g->v1 = pageH > 0 ? static_cast<float>(y + g->height) / pageH : 0.0f;
        g->next = glyphs;
        glyphs = g;
        index_[g->code] = g;  // the glyph read last stands first in the list
        ++glyphCount;
    }
    if (glyphCount != chars.attribute("count").as_int(0))
        std::printf("Count chars %d not concide with chars count\n", glyphCount);

    lineHeight = fileSize;
    spacing = fileSize / 4;
    std::printf("fontLoaded\n");
}

JFONT::~JFONT() {
    delete page;
    while (glyphs) {
        JFONT_GLYPH* next = glyphs->next;
        delete glyphs;
        glyphs = next;
    }
}

const JFONT_GLYPH* JFONT::FindGlyph(int code) const {
    auto it = index_.find(code);
    return it == index_.end() ? nullptr : it->second;
}

int JFONT::GetLetterWidth(int code) {
    const JFONT_GLYPH* g = FindGlyph(code);
    return g ? g->width : 0;
}

int JFONT::MeasureFirstLine(const char16_t* units, std::size_t count) const {
    int width = 0;
    for (std::size_t i = 0; i < count && units[i] != u'\n'; ++i) {
        const JFONT_GLYPH* g = FindGlyph(units[i]);
        width += (g ? g->width : 0) + spacing;
    }
    return width;
}

int JFONT::GetStringLenght(const char* utf8) {
    if (!utf8) return 0;
    const std::u16string units = Utf8ToUtf16(utf8);
    return MeasureFirstLine(units.data(), units.size());
}

int JFONT::GetStringHeight(const char* utf8) {
    int lines = 1;
    if (utf8)
        for (const char* p = utf8; *p; ++p)
            if (*p == '\n') ++lines;
    return lines * lineHeight;
}

void JFONT::SetSize(float s) { page->SetSize(s, s); }
float JFONT::GetSize() { return page->scale.x; }
void JFONT::SetColor(int argb) { page->SetColor(argb); }
int JFONT::GetColor() { return static_cast<int>(static_cast<unsigned int>(page->GetColor())); }

int JFONT::RenderArgs(int x, int y, const char* format, const FormatArg* args, std::size_t count) {
    const std::string formatted = FormatText(format ? format : "", args, count, kFormattedTextMax);
    std::memcpy(text, formatted.data(), formatted.size());
    text[formatted.size()] = '\0';
    std::u16string units = Utf8ToUtf16(formatted);
    if (units.size() > kWideMax) units.resize(kWideMax);  // cannot happen from 595 bytes
    std::memcpy(wideText, units.data(), units.size() * sizeof(char16_t));
    wideText[units.size()] = u'\0';
    Layout(x, y, units.size());
    return 0;
}

int JFONT::RenderWideArgs(int x, int y, const wchar_t* format, const FormatArg* args,
                          std::size_t count) {
    std::string utf8Format;
    if (format)
        for (const wchar_t* p = format; *p; ++p) AppendUtf8(utf8Format, static_cast<uint32_t>(*p));
    const std::string formatted = FormatText(utf8Format, args, count, kWideMax * 4);
    std::u16string units = Utf8ToUtf16(formatted);
    if (units.size() > kWideMax) {
        std::size_t n = kWideMax;
        // Keep a surrogate pair whole.
        if (units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
        units.resize(n);
    }
    std::memcpy(wideText, units.data(), units.size() * sizeof(char16_t));
    wideText[units.size()] = u'\0';
    Layout(x, y, units.size());
    return 0;
}

void JFONT::Layout(int X, int Y, std::size_t count) {
    const float sx = page->scale.x;
    const float sy = page->scale.y;
    const int L = MeasureFirstLine(wideText, count);
    const int H = lineHeight;
    int ox = 0;
    int oy = 0;
    switch (align) {
        case 0:
            ox = static_cast<int>(static_cast<float>(L / 2) * sx);
            oy = static_cast<int>(static_cast<float>(H) * 0.5f * sy);
            break;
        case 2:
            // Right-top: like every other offset this one is taken off the
            // point, so the text sits int(sy) pixels above a left-top draw.
            ox = L;
            oy = static_cast<int>(sy);
            break;
        case 4:
            ox = L;
            oy = static_cast<int>(static_cast<float>(H) * sy);
            break;
        case 7:
            oy = static_cast<int>(static_cast<float>(H) * 0.5f * sy);
            break;
        case 8:
            ox = L;
            oy = static_cast<int>(static_cast<float>(H) * 0.5f * sy);
            break;
        default:
            break;
    }

    int pen = 0;
    int line = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int code = wideText[i];
        if (code == '\n') {
            ++line;
            pen = 0;
            continue;
        }
        const JFONT_GLYPH* g = FindGlyph(code);
        if (!g) {
            // Nothing drawn; the pen moves on by the first glyph's width, or by
            // the spacing alone in a font without glyphs.
            pen += (glyphs ? glyphs->width : 0) + spacing;
            continue;
        }
        const int gx = static_cast<int>(static_cast<float>(X) + sx * static_cast<float>(pen) -
                                        static_cast<float>(ox));
        const int gy = static_cast<int>(static_cast<float>(Y) +
                                        static_cast<float>(line) * static_cast<float>(lineHeight) * sy -
                                        static_cast<float>(oy)) +
                       g->yoffset;
        page->SetSizePix(g->width, g->height);
        page->SetTexelCoord(g->u0, g->v0, g->u1, g->v1);
        page->Render(static_cast<float>(gx), static_cast<float>(gy));
        pen += g->width + spacing;
    }
    align = 1;
}

void JFONT::Test(float x, float y) {
    int i = 0;
    for (const JFONT_GLYPH* g = glyphs; g; g = g->next, ++i) {
        const float gx = x + static_cast<float>((i % 21) * lineHeight);
        const float gy = y + 15.0f + static_cast<float>((i / 21) * lineHeight);
        page->SetSizePix(g->width, g->height);
        page->SetTexelCoord(g->u0, g->v0, g->u1, g->v1);
        page->Render(gx, gy);
    }
}

}  // namespace VUZ
