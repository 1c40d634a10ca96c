/*
 * Keeps a scrollable list of numbered text rows, newest at the top, and lets the mouse pick one.
 * Update must run before Render each pass: it works out how many rows fit (visibleRows), takes the
 * scroll position from the bar and handles clicks, and Render reuses those values. Display row i
 * maps to rows[count - 1 - (firstShown + i)]. The selection is kept both as selectedIndex and as
 * each row's selected flag, and every method that selects clears all flags first, so at most one
 * row is marked.
 */
#include "widgets/list_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "config/resource_values.h"
#include "engine/input_state.h"
#include "widgets/font.h"
#include "widgets/slider_vertical.h"
#include "widgets/sprite.h"
#include "widgets/sprite_engine.h"

JLISTBOX::JLISTBOX(const char*, const char*) {
    pos = JST::fPOINT(100.0f, 100.0f);
    angle = 0.0f;
    scale = JST::fPOINT(100.0f, 100.0f);
    input = widgets::Input();
    background = new JSPRITE(chPLAYERSBACK, 0);
    background->CalculateHotSpot(VUZ::JENUM::HS_LEFT_TOP);
    strip = new JSPRITE(chPLAYERSSTROKE, 0);
    rowHeight = strip->imageSize.y;
    scrollBar = new VUZ::JVSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    // An empty range until Update or ScrollToSelected sets a maximum from the row count.
    scrollBar->SetMaxMin(0, 0);
    scrollBar->SetTotalSize(scale.y);
    StretchBackground();
    background->SetPos(static_cast<int>(pos.x), static_cast<int>(pos.y));
    // The bar must exist before this: the background is placed and stretched first, then the bar
    // is set beside its right edge.
    PlaceScrollBar(scrollBar->imageW / 8.0f);
}

JLISTBOX::~JLISTBOX() {
    delete background;
    delete strip;
    delete scrollBar;
    for (ELEMENT* e : rows) delete e;
}

void JLISTBOX::StretchBackground() {
    background->SetSizePix(static_cast<int>(scale.x), static_cast<int>(scale.y));
}

void JLISTBOX::PlaceScrollBar(float yOffset) {
    scrollBar->SetPos(pos.x + scale.x + scrollBar->imageH / 2.0f, pos.y + yOffset);
}

int JLISTBOX::ClampedFirstShown() const {
    const int count = static_cast<int>(rows.size());
    const int most = std::max(0, count - visibleRows);
    // With 3 rows and 5 visible, the upper bound is 0, so a short list never scrolls.
    return std::clamp(firstShown, 0, most);
}

int JLISTBOX::RowAt(int displayRow) const {
    // Counting from the newest row: with 5 rows, firstShown 1 and display row 0, this gives index
    // 3.
    const int index = static_cast<int>(rows.size()) - 1 - (firstShown + displayRow);
    return index >= 0 && index < static_cast<int>(rows.size()) ? index : -1;
}

int JLISTBOX::Update(int, float) {
    rowCount = static_cast<int>(rows.size());
    const float stripH = static_cast<float>(strip->imageSize.y);
    // Truncated: a 200-pixel box with 40-pixel strips holds 5 rows; a strip image of no height
    // shows none.
    visibleRows = stripH > 0.0f ? static_cast<int>(background->QuadHeight() / stripH) : 0;
    if (visibleRows < 0) visibleRows = 0;
    if (visibleRows < rowCount) {
        scrollBar->Update(0, 0.0f);
        scrollBar->SetMax(rowCount - visibleRows);
        // Only read from the bar while it has something to scroll; otherwise the list starts at
        // the top.
        firstShown = scrollBar->GetValue();
    } else {
        firstShown = 0;
    }
    // The bar's value may be stale (rows deleted, a range it was never
    // clamped to): never index with it unchecked.
    firstShown = ClampedFirstShown();
    if (!input || input->Lkm() == 0) return 0;
    const int shown = std::min(rowCount, visibleRows);
    for (int i = 0; i < shown; ++i) {
        // A row answers where it is drawn: over its highlight strip, centred
        // on the row's strip line, so a click on the lower part of a row
        // never picks the row below it.
        const float stripTop = static_cast<float>(stripOffset + i * rowHeight) - rowHeight / 2.0f;
        const int top = static_cast<int>(pos.y + stripTop);
        if (!input->IsMouseInFrame(static_cast<int>(pos.x), top, strip->imageSize.x, rowHeight)) continue;
        const int index = RowAt(i);
        // A display row past the end of the list has no row to select.
        if (index < 0) continue;
        for (ELEMENT* e : rows) e->selected = false;
        rows[index]->selected = true;
        selectedIndex = index;
    }
    return 0;
}

int JLISTBOX::Render(int) {
    rowCount = static_cast<int>(rows.size());
    background->Render(0);
    scrollBar->Render(0);
    if (rows.empty()) return 0;
    // Render may run with rows deleted since Update, so the position is clamped again before
    // indexing.
    firstShown = ClampedFirstShown();
    const int shown = std::min(rowCount, visibleRows);
    for (int i = 0; i < shown; ++i) {
        const int index = RowAt(i);
        if (index < 0) break;
        ELEMENT* row = rows[index];
        const float rowY = pos.y + static_cast<float>(i * rowHeight);
        if (row->selected) {
            strip->Render(pos.x + static_cast<float>(stripOffsetX), rowY + static_cast<float>(stripOffset));
        }
        VUZ::JFONT* font = row->font;
        if (!font) continue;
        const int saved = font->GetColor();
        font->SetColor(C_FONT_MAIN_COLOR);
        const int textY = static_cast<int>(rowY + static_cast<float>(textOffset));
        font->align = 7;
        // The number counts from the top of the list as shown, not the row's index: the newest row
        // is 1.
        font->Render(static_cast<int>(pos.x + static_cast<float>(numberOffset)), textY, "%i",
                     firstShown + i + 1);
        // A name wider than the room between its column and the box's right
        // edge is drawn smaller to fit (long names in wide capitals ran past
        // the box).
        const char* name = row->text ? row->text : "";
        const float size = font->GetSize();
        const float room = scale.x - static_cast<float>(nameOffset + kNameMargin);
        const float wide = static_cast<float>(font->GetStringLenght(name)) * size;
        // Example: width 300, nameOffset 100 leaves 190 pixels; a 250-pixel name at size 1 is
        // drawn at size 0.76. The size is put back right after drawing.
        if (wide > room && room > 0.0f) font->SetSize(size * room / wide);
        font->align = 7;
        font->Render(static_cast<int>(pos.x + static_cast<float>(nameOffset)), textY, "%s", name);
        font->SetSize(size);
        font->SetColor(saved);
    }
    if (rows[0]->font) rows[0]->font->SetColor(static_cast<int>(0xFFFFFFFFu));
    return 0;
}

void JLISTBOX::AddElement(VUZ::JFONT* font, char* text) {
    for (ELEMENT* e : rows) e->selected = false;
    ELEMENT* row = new ELEMENT;
    row->font = font;
    // The pointer is stored as given; the text must outlive the row.
    row->text = text;
    row->selected = true;
    rows.push_back(row);
    selectedIndex = static_cast<int>(rows.size()) - 1;
    std::printf("Element added %d\n", selectedIndex);
    ScrollToSelected();
}

void JLISTBOX::ScrollToSelected() {
    const int count = static_cast<int>(rows.size());
    const float stripH = static_cast<float>(strip->imageSize.y);
    // Computed here rather than taken from visibleRows, which is stale until the next Update.
    const int fit = stripH > 0.0f ? static_cast<int>(background->QuadHeight() / stripH) : 0;
    if (fit <= 0 || count <= fit || selectedIndex < 0 || selectedIndex >= count) return;
    // The newest row is drawn on top: the selected row is this many rows down.
    const int down = count - 1 - selectedIndex;
    int first = std::clamp(firstShown, 0, count - fit);
    if (down < first) first = down;
    // Example: 10 rows, 4 fit, selectedIndex 2 gives down 7; from first 0 this becomes 4, showing
    // rows 4 to 7 down.
    if (down >= first + fit) first = down - fit + 1;
    scrollBar->SetMax(count - fit);
    scrollBar->SetValue(first);
    firstShown = first;
}

int JLISTBOX::DelElement() {
    if (rows.empty()) return 1;
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(rows.size())) {
        // A selection out of range is taken as the newest row.
        selectedIndex = static_cast<int>(rows.size()) - 1;
    }
    delete rows[selectedIndex];
    rows.erase(rows.begin() + selectedIndex);
    // Index 0 stays: after the oldest row goes, index 0 is the next newer one.
    if (selectedIndex != 0) --selectedIndex;
    const int barValue = scrollBar->GetValue();
    // The view moves up one row with the deletion, unless it is already at the bar's minimum.
    if (static_cast<float>(barValue) != scrollBar->minimum) scrollBar->SetValue(barValue - 1);
    for (ELEMENT* e : rows) e->selected = false;
    if (!rows.empty()) rows[selectedIndex]->selected = true;
    return 0;
}

char* JLISTBOX::GetSelectedString() {
    if (rows.empty() || selectedIndex < 0 || selectedIndex >= static_cast<int>(rows.size())) {
        return nullptr;
    }
    return rows[selectedIndex]->text;
}

bool JLISTBOX::SearchMatches(const char* text) {
    if (!text) return false;
    for (const ELEMENT* e : rows) {
        if (e->text && std::strcmp(e->text, text) == 0) return true;
    }
    return false;
}

bool JLISTBOX::SelectMatch(const char* text) {
    if (!text) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are searched from the oldest, so the first match in the order added wins.
        if (!rows[i]->text || std::strcmp(rows[i]->text, text) != 0) continue;
        for (ELEMENT* e : rows) e->selected = false;
        rows[i]->selected = true;
        selectedIndex = static_cast<int>(i);
        ScrollToSelected();
        return true;
    }
    return false;
}

void JLISTBOX::SetPos(float x, float y) {
    pos = JST::fPOINT(x, y);
    background->SetPos(static_cast<int>(x), static_cast<int>(y));
    PlaceScrollBar(scrollBar->imageW / 8.0f);
}

void JLISTBOX::SetSize(int w, int h) {
    scale = JST::fPOINT(static_cast<float>(w), static_cast<float>(h));
    StretchBackground();
    // This path sets the bar lower than the other setters do, and sizes it from the background
    // image rather than the new height.
    PlaceScrollBar(scrollBar->imageW / 6.0f);
    scrollBar->SetTotalSize(0.6f * static_cast<float>(background->imageSize.y));
}

void JLISTBOX::SetWidth(int w) {
    scale.x = static_cast<float>(w);
    StretchBackground();
    PlaceScrollBar(scrollBar->imageW / 8.0f);
}

void JLISTBOX::SetHeigth(int h) {
    scale.y = static_cast<float>(h);
    StretchBackground();
    // The bar's length follows the box height.
    scrollBar->SetTotalSize(scale.y);
}
