/*
 * A one-line text field built on a background sprite and a font. The constructor centres the box,
 * takes the cell width from the font, and from that sets the height and the maximum length. Update
 * runs the caret blink, sets focus and the caret from the mouse, handles arrows, Backspace and
 * Delete, and then inserts the characters the input reports. Render draws the background, each
 * letter at its measured advance and the caret. GetString hands the caller a new UTF-8 copy of the
 * text.
 */
#include "widgets/text_box.h"

#include <cstring>
#include <iostream>

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/utf8.h"
#include "widgets/font.h"
#include "widgets/sprite.h"
#include "widgets/sprite_engine.h"

namespace {
constexpr int kBackspace = 8;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kDelete = 46;
}  // namespace

// Each wchar_t is passed as one code point, so a UTF-16 surrogate pair is not joined into a single
// character.
std::string WideToUtf8(const std::wstring& s) {
    std::string out;
    for (wchar_t c : s) VUZ::Utf8Append(out, static_cast<uint32_t>(c));
    return out;
}

JTEXTBOX::JTEXTBOX(const char* imageName, VUZ::JFONT* f) : font(f) {
    if (Game) {
        x = static_cast<float>(Game->centre.x);
        y = static_cast<float>(Game->centre.y);
    }
    // For a line height of 20 and a size of 1.5, cellWidth is 30. The height is then 51 and
    // maxLength is int(200 / 30 - 1) = 5, which allows four characters.
    cellWidth = font ? static_cast<int>(static_cast<float>(font->lineHeight) * font->GetSize()) : 0;
    // A negative font scale would give a negative cell, so it is treated as 0.
    if (cellWidth < 0) cellWidth = 0;
    h = static_cast<float>(cellWidth) * 1.7f;
    ComputeMaxLength();
    // The input is read only once, here. If it is null, Update only blinks the caret.
    input = widgets::Input();
    background = new JSPRITE(imageName, 0);
    // A left-top hot spot makes SetPos put the image's corner at (x, y), the same corner the mouse
    // tests use.
    background->CalculateHotSpot(VUZ::JENUM::HS_LEFT_TOP);
    StretchBackground();
    background->SetPos(static_cast<int>(x), static_cast<int>(y));
}

JTEXTBOX::~JTEXTBOX() { delete background; }

void JTEXTBOX::ComputeMaxLength() {
    // A cell width of 0 would divide by zero: such a box takes nothing.
    maxLength = cellWidth > 0 ? static_cast<int>(w / static_cast<float>(cellWidth) - 1.0f) : 0;
}

void JTEXTBOX::StretchBackground() {
    background->SetSizePix(static_cast<int>(w), static_cast<int>(h));
}

// Text already longer than the new maximum is left as it is.
void JTEXTBOX::SetWidth(int width) {
    w = static_cast<float>(width);
    StretchBackground();
    ComputeMaxLength();
}

// Only the background changes; the maximum length depends on the width alone.
void JTEXTBOX::SetHeigth(int height) {
    h = static_cast<float>(height);
    StretchBackground();
}

void JTEXTBOX::SetPos(float px, float py) {
    x = px;
    y = py;
    background->SetPos(static_cast<int>(x), static_cast<int>(y));
}

bool JTEXTBOX::IsAllowedChar(wchar_t c) {
    const uint32_t u = static_cast<uint32_t>(c);
    if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) return false;  // control characters
    if (u >= 0xD800 && u <= 0xDFFF) return false;             // surrogates never stand alone here
    if (u > 0x10FFFF) return false;
    // Apart from the ranges above, only the configured forbidden list can refuse a character.
    return C_FORBIDDEN_SYMBOLS.find(c) == std::wstring::npos;
}

// This tests typed, the characters of the last key event, not the stored text.
bool JTEXTBOX::IsAcceptable() const {
    if (typed.empty()) return false;
    for (wchar_t c : typed) {
        if (!IsAllowedChar(c)) return false;
    }
    return true;
}

void JTEXTBOX::TrimEndSpaces(std::wstring& s) {
    while (!s.empty() && s.back() == L' ') s.pop_back();
}

char* JTEXTBOX::GetString() {
    // Trimming changes the stored text itself, so the caret is clamped afterwards because it may
    // now lie past the end.
    TrimEndSpaces(text);
    if (caret.position > static_cast<int>(text.size())) caret.position = static_cast<int>(text.size());
    if (text.empty()) return nullptr;
    const std::string utf8 = WideToUtf8(text);
    char* out = new char[utf8.size() + 1];
    std::memcpy(out, utf8.c_str(), utf8.size() + 1);
    return out;
}

void JTEXTBOX::DelAllElement() {
    text.clear();
    caret.position = 0;
}

int JTEXTBOX::AddElementBack(const std::wstring& s) {
    if (static_cast<int>(text.size()) >= maxLength) return 1;
    text += s;
    return 0;
}

int JTEXTBOX::AddElement(const std::wstring& s, int position) {
    if (static_cast<int>(text.size()) >= maxLength) return 1;
    if (s.empty()) return 0;
    if (position < 0) position = 0;
    if (position > static_cast<int>(text.size())) position = static_cast<int>(text.size());
    // Only s[0] goes in, at a position clamped to 0..length; the rest of s is ignored.
    text.insert(text.begin() + position, s[0]);
    return 0;
}

// The caret is clamped first, so a stale position cannot erase out of range. Backspace removes the
// character before the caret and moves the caret left. Delete removes the character at the caret
// and leaves the caret where it is.
int JTEXTBOX::DelElement(bool backspace) {
    const int length = static_cast<int>(text.size());
    if (caret.position > length) caret.position = length;
    if (caret.position < 0) caret.position = 0;
    if (backspace) {
        if (caret.position == 0) return 1;
        text.erase(text.begin() + (caret.position - 1));
        --caret.position;
        return 0;
    }
    if (length > 0 && caret.position < length) {
        text.erase(text.begin() + caret.position);
        return 0;
    }
    return 1;
}

// The measure is the font's string length of the first i characters times its scale. It is
// recomputed on every call, and an i past the end measures the whole text.
int JTEXTBOX::LetterLeft(int i) const {
    if (!font || i <= 0) return 0;
    const std::string before = WideToUtf8(text.substr(0, static_cast<size_t>(i)));
    return static_cast<int>(static_cast<float>(font->GetStringLenght(before.c_str())) * font->GetSize());
}

// The letters stand at their drawn advance, not one cell each: a cell is the
// font's line height, far wider than most letters, which spread the name out.
// The caret goes where the letters are drawn.
void JTEXTBOX::PlaceCaret() {
    // The tests run in order and a later hit overrides an earlier one. Clicking letter 2 first
    // sets position 3. The left margin plus half of the first letter then sets 0, and the area
    // past the last letter sets the end.
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    const int ih = static_cast<int>(h);
    const int length = static_cast<int>(text.size());
    for (int i = 0; i < length; ++i) {
        const int left = static_cast<int>(x) + leftMargin + LetterLeft(i);
        if (input->IsMouseInFrame(left, iy, LetterLeft(i + 1) - LetterLeft(i), ih)) caret.position = i + 1;
    }
    // With an empty text, LetterLeft(1) is 0, so only the margin counts.
    if (input->IsMouseInFrame(ix, iy, leftMargin + LetterLeft(1) / 2, ih)) caret.position = 0;
    const int endLeft = static_cast<int>(x) + leftMargin + LetterLeft(length);
    // This span can reach past the box's right edge, but PlaceCaret runs only for clicks inside
    // the box.
    const int endWidth = static_cast<int>(w) - leftMargin;
    if (input->IsMouseInFrame(endLeft, iy, endWidth, ih)) caret.position = length;
}

int JTEXTBOX::Update(int, float) {
    // The caret shows for the first 0.5 s and hides until 1 s, then the timer restarts. On the
    // pass that restarts it, the caret stays hidden.
    caret.blinkTimer += widgets::FrameTime();
    if (caret.blinkTimer < 0.5f) {
        caret.visible = true;
    } else if (caret.blinkTimer < 1.0f) {
        caret.visible = false;
    } else {
        caret.blinkTimer = 0.0f;
        caret.visible = false;
    }
    if (!input) return 0;

    // A nonzero Lkm() either focuses the box and places the caret, when the mouse is inside the
    // box, or removes focus when it is outside.
    if (input->Lkm() != 0) {
        if (input->IsMouseInFrame(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                  static_cast<int>(h))) {
            focused = true;
            PlaceCaret();
        } else {
            focused = false;
        }
    }
    if (!focused) return 0;

    // The length is taken before any edit; both the arrow limits and the full-text check use it.
    const int length = static_cast<int>(text.size());
    if (caret.position > length) caret.position = length;
    // If both arrows read 1 in the same pass, they cancel out.
    if (input->Key(kRight) == 1 && caret.position < length) ++caret.position;
    if (input->Key(kLeft) == 1 && caret.position > 0) --caret.position;
    // Backspace and Delete return at once, so characters that arrive in the same pass are not
    // read. Clearing typed makes IsAcceptable false afterwards.
    if (input->Key(kBackspace) == 1) {
        DelElement(true);
        typed.clear();
        return 2;
    }
    if (input->Key(kDelete) == 1) {
        DelElement(false);
        typed.clear();
        return 3;
    }
    if (!input->Event()) return 0;
    // A full box reports 1 without reading the symbol, and typed keeps its previous value.
    if (length >= maxLength) return 1;
    const wchar_t* symbol = input->GetLastSumbol();
    // A null symbol counts as no characters.
    typed = symbol ? symbol : L"";
    // Keys pressed quickly can bring several characters in one pass: each is
    // taken or refused as it would be alone, in order, until the text is at
    // its maximum, and the caret ends after the last one taken, so the next
    // one follows.
    bool traced = false;
    for (wchar_t c : typed) {
        if (static_cast<int>(text.size()) + 1 >= maxLength) break;
        if (!IsAllowedChar(c)) continue;
        // The maximum is printed to standard output once per pass, before the first character that
        // is taken.
        if (!traced) std::cout << "maxEl" << "= " << maxLength << std::endl;
        traced = true;
        // The character goes in at the caret and the caret moves past it.
        AddElement(std::wstring(1, c), caret.position);
        ++caret.position;
    }
    return 1;
}

int JTEXTBOX::Render(int) {
    background->Render(0);
    if (!font) return 0;
    // The letters are centred vertically. With cellWidth 30, h 51 and y 100, top is int(110.5) =
    // 110.
    const int top = static_cast<int>(y + (h - static_cast<float>(cellWidth)) / 2.0f);
    for (size_t i = 0; i < text.size(); ++i) {
        // One character per cell, drawn as an argument, never as a format.
        const std::string letter = WideToUtf8(std::wstring(1, text[i]));
        // The font object is shared, so the alignment is set before each draw. Code 1 is the
        // left-top numbering of HOT_SPOT.
        font->align = 1;
        font->Render(static_cast<int>(x) + leftMargin + LetterLeft(static_cast<int>(i)), top, "%s",
                     letter.c_str());
    }
    if (focused && caret.visible) {
        font->align = 1;
        // The caret is drawn as a "|" at the left edge of the letter it comes before.
        font->Render(static_cast<int>(x) + leftMargin + LetterLeft(caret.position), top, "|");
    }
    return 0;
}
