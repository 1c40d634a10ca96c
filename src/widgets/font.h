#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "widgets/text_format.h"

class JSPRITE;

namespace VUZ {

class JINGFX;

// One glyph of a bitmap font page.
struct JFONT_GLYPH {
    int code;                 // character code (UTF-16 code unit)
    float u0, v0, u1, v1;     // texel rectangle on the page
    int width, height;        // pixels
    int xoffset, yoffset;     // xoffset is kept but plays no part in drawing
    JFONT_GLYPH* next;
};

// Draws text from a bitmap font: one page image and an XML glyph table
// (".fnt"). Text is a printf-style UTF-8 format with typed arguments, laid out
// at a point with the one-shot alignment code `align` (reset to 1 after every
// draw): 0 centre, 1 left-top, 2 right-top, 4 right-bottom, 7 left-middle,
// 8 right-middle, anything else as 1.
class JFONT {
public:
    // Reads the glyph table from a plain path; the page image loads through
    // the pack selected at that moment. The int has no effect.
    explicit JFONT(const char* path, int unused = 0);
    ~JFONT();
    JFONT(const JFONT&) = delete;
    JFONT& operator=(const JFONT&) = delete;

    // Formats (at most 595 bytes), decodes to UTF-16 and lays the text out at
    // (x, y) with the current alignment; the alignment then returns to 1.
    // Names, folder names and list rows must be passed as arguments
    // ("%s"), never as the format.
    template <class... A>
    int Render(int x, int y, const char* format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        return RenderArgs(x, y, format, list, sizeof...(A));
    }
    // The same with a wide format (at most 599 UTF-16 code units).
    template <class... A>
    int Render(int x, int y, const wchar_t* format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        return RenderWideArgs(x, y, format, list, sizeof...(A));
    }
    int RenderArgs(int x, int y, const char* format, const FormatArg* args, std::size_t count);
    int RenderWideArgs(int x, int y, const wchar_t* format, const FormatArg* args, std::size_t count);

    // Unscaled width of the first line of a UTF-8 text: glyph width (0 when
    // there is none) plus spacing for every code unit, trailing spacing included.
    int GetStringLenght(const char* utf8);
    // (1 + line feeds) x lineHeight, unscaled.
    int GetStringHeight(const char* utf8);
    // Width of the glyph with that code, 0 when there is none.
    int GetLetterWidth(int code);

    void SetSize(float s);
    float GetSize();
    void SetColor(int argb);
    int GetColor();
    void SetDefaultHeight() { lineHeight = fileSize; }
    // Debugging aid: every glyph in rows of 21.
    void Test(float x, float y);

    // The glyph for a code, or null.
    const JFONT_GLYPH* FindGlyph(int code) const;

    JINGFX* renderer = nullptr;   // not owned
    int fileSize = 0;             // "size" of the font file
    int lineHeight = 0;
    int glyphCount = 0;
    int spacing = 0;              // added to the pen after every glyph
    JSPRITE* page = nullptr;      // owned
    JFONT_GLYPH* glyphs = nullptr;  // owned list, the glyph read last first
    char text[596] = {};
    char16_t wideText[600] = {};
    int align = 1;

private:
    // Lays out `count` code units of wideText at (x, y).
    void Layout(int x, int y, std::size_t count);
    int MeasureFirstLine(const char16_t* units, std::size_t count) const;

    std::unordered_map<int, JFONT_GLYPH*> index_;  // code -> first glyph in list order
};

}  // namespace VUZ
