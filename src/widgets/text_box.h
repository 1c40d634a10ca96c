#pragma once
#include <string>

#include "engine/screen_object.h"

class JSPRITE;

namespace VUZ {
class JFONT;
class ST_INPUT;
}  // namespace VUZ

// A one-line text field with a blinking caret, edited with the keyboard and
// placed with the mouse. Every character takes one cell of the same width
// (the font's line height times its scale). It refuses the characters of
// C_FORBIDDEN_SYMBOLS, control characters and lone surrogates, and keeps its
// text shorter than its width allows. A box whose cell width is 0 takes no
// characters.
class JTEXTBOX final : public JST::ST {
public:
    struct INSERT_CURSOR {
        bool visible = true;
        int position = 0;     // characters before the caret, 0..length
        float blinkTimer = 0.0f;
    };

    // Background image and font (not owned).
    JTEXTBOX(const char* imageName, VUZ::JFONT* font);
    ~JTEXTBOX();
    JTEXTBOX(const JTEXTBOX&) = delete;
    JTEXTBOX& operator=(const JTEXTBOX&) = delete;

    // 0 when nothing happened or without focus; 1 for a key event other than
    // Backspace and Delete (taken or refused), 2 Backspace, 3 Delete.
    int Update(int, float) override;
    int Render(int) override;

    // Trims trailing spaces from the text; null when it is then empty, else a
    // new UTF-8 array (the caller frees it with delete[]).
    char* GetString();
    void DelAllElement();
    // Appends the whole string; 1 (refused) when the text is at its maximum.
    int AddElementBack(const std::wstring& s);
    // Inserts the string's first character at the position; refused alike.
    int AddElement(const std::wstring& s, int position);
    // true: Backspace, false: Delete. 0 when a character went, else 1.
    int DelElement(bool backspace);
    // The typed text is not empty and holds no refused character.
    bool IsAcceptable() const;
    static void TrimEndSpaces(std::wstring& s);
    // Whether one character may ever be part of the text.
    static bool IsAllowedChar(wchar_t c);

    void SetWidth(int w);
    void SetHeigth(int h);
    void SetPos(float x, float y);

    float x = 0.0f, y = 0.0f;  // left-top corner
    float w = 200.0f, h = 0.0f;
    int maxLength = 0;         // the text holds at most maxLength - 1 characters
    bool focused = true;
    int cellWidth = 0;         // sets the height and the maximum length
    int leftMargin = 20;
    std::wstring typed;        // what the current key typed
    std::wstring text;
    VUZ::ST_INPUT* input = nullptr;  // not owned
    JSPRITE* background = nullptr;   // owned
    VUZ::JFONT* font = nullptr;      // not owned
    INSERT_CURSOR caret;

private:
    void ComputeMaxLength();
    void StretchBackground();
    void PlaceCaret();
    // Pixels from the first letter's left edge to the left edge of letter i
    // (i up to the length): the drawn advance of the letters before it.
    int LetterLeft(int i) const;
};

// The text encoded as UTF-8; characters that have no UTF-8 form are left out.
std::string WideToUtf8(const std::wstring& s);
