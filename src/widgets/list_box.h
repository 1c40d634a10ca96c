#pragma once
#include <vector>

#include "engine/screen_object.h"

class JSPRITE;

namespace VUZ {
class JFONT;
class ST_INPUT;
class JVSLIDER_E;
}  // namespace VUZ

// A polled list of numbered text rows with a background, a highlight strip
// under the selected row and a vertical scroll bar to its right. The newest
// row is shown at the top. The position is the box's left-top corner; the
// scale pair holds its width and height in pixels. Row texts are drawn as
// plain text, never as a format.
class JLISTBOX final : public JST::STO {
public:
    // A row. The text is not owned: the caller keeps it alive while the row
    // exists.
    struct ELEMENT {
        VUZ::JFONT* font = nullptr;  // not owned
        char* text = nullptr;        // UTF-8, NUL-terminated, not owned
        bool selected = false;
    };

    // The two image names are not used: the configured images are.
    JLISTBOX(const char*, const char*);
    ~JLISTBOX();
    JLISTBOX(const JLISTBOX&) = delete;
    JLISTBOX& operator=(const JLISTBOX&) = delete;

    // Scrolling and selection by the mouse. 0.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }

    // Appends a row and selects it (scrolled into view).
    void AddElement(VUZ::JFONT* font, char* text);
    // Deletes the selected row and selects the one added just before it (or
    // the next newer one when the oldest went). 1 when the list was empty.
    int DelElement();
    // The selected row's text, or null when the list is empty.
    char* GetSelectedString();
    // Some row's text equals the given text byte for byte.
    bool SearchMatches(const char* text);
    // Selects the row whose text equals the given text byte for byte and
    // scrolls it into view; false
    // (selection unchanged) when there is none.
    bool SelectMatch(const char* text);
    int EditElement(int, const char*) { return 0; }

    void SetPos(float x, float y);
    using JST::STO::SetSize;
    void SetSize(int w, int h);
    void SetWidth(int w);
    void SetHeigth(int h);
    int SetSizeFont(float size) {
        textSize = size;
        return 1;
    }

    int visibleRows = 0;
    int rowCount = 0;
    int selectedIndex = 0;
    int firstShown = 0;          // rows scrolled past at the top
    static constexpr int kNameMargin = 10;  // kept free right of the longest name
    int nameOffset = 100;
    int numberOffset = 45;
    int textOffset = 40;
    int stripOffset = 35;
    int rowHeight = 0;           // height of the row image
    int stripOffsetX = 210;
    float textSize = 0.0f;       // stored, not read
    JSPRITE* background = nullptr;      // owned
    JSPRITE* strip = nullptr;           // owned
    VUZ::JVSLIDER_E* scrollBar = nullptr;  // owned
    VUZ::ST_INPUT* input = nullptr;     // not owned
    std::vector<ELEMENT*> rows;         // in the order added; owned records

private:
    // Row index shown in display row i, or -1.
    int RowAt(int displayRow) const;
    // The scroll position brought into the rows held.
    int ClampedFirstShown() const;
    // Scrolls as little as needed for the selected row to be shown.
    void ScrollToSelected();
    void StretchBackground();
    void PlaceScrollBar(float yOffset);
};
