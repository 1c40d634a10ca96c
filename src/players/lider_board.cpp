/*
 * Shows a modal leader board: a window, header picture, five row plates with an underlay behind
 * the top three ranks, an OK button and a scroll bar. AddLider appends an entry, widens the scroll
 * range and re-sorts; Update closes on OK or Enter and otherwise moves the first visible entry
 * with the scroll bar; Render draws the frame, then each visible row's rank, name and score. Reset
 * lays everything out from the screen centre and the image sizes.
 */
#include "players/lider_board.h"

#include <algorithm>
#include <cstdio>

#include "config/resource_values.h"
#include "engine/renderer.h"
#include "players/screens_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider_vertical.h"
#include "widgets/sprite_engine.h"

namespace GAME {

LIDER_BOARD::LIDER_BOARD(VUZ::JFONT* rowFont) : JSPRITE(chSTBACK, 0), font(rowFont) {
    std::printf("LIDER_BARD::LIDER_BARD() \n");
    picture = new JSPRITE(chLIDERPIC, 0);
    plate = new JSPRITE(chLIDERTABLE, 0);
    under = new JSPRITE(chLIDERUNDER, 0);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    slider = new VUZ::JVSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    // No entries yet: nothing to scroll, and the scroll bar stays hidden.
    slider->SetMaxMin(0, 0);
    Reset();
    std::printf("LIDER_BARD::LIDER_BARD() OK\n");
}

LIDER_BOARD::~LIDER_BOARD() {
    delete slider;
    delete ok;
    delete picture;
    delete plate;
    delete under;
}

void LIDER_BOARD::Reset() {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    const int windowH = imageSize.y;
    // The picture sits 55 pixels right of centre and 35% of the window's height above it; the
    // first plate goes 100 pixels below the picture.
    picture->SetPos(static_cast<int>(pos.x + 55.0f), static_cast<int>(pos.y - 0.35f * static_cast<float>(windowH)));
    plate->SetPos(static_cast<int>(pos.x), static_cast<int>(picture->pos.y + 100.0f));
    const float plateW = static_cast<float>(plate->imageSize.x);
    const float plateH = static_cast<float>(plate->imageSize.y);
    slider->SetTotalSize(5.0f * plateH);
    slider->SetPos(static_cast<float>(static_cast<int>(pos.x + plateW / 1.8f)),
                   static_cast<float>(static_cast<int>(picture->pos.y + 80.0f)));
    // OK is centred horizontally, half the window's height below centre, raised by a quarter of
    // the button's height.
    ok->SetPos(c.x, static_cast<int>(static_cast<float>(c.y) + QuadHeight() / 2.0f -
                                     static_cast<float>(ok->GetHeight()) / 4.0f));
}

int LIDER_BOARD::Update(int, float) {
    if (ok->Update(0, 0.0f) == 1 || EnterPressed()) {
        PlayScreenSound(screensShared.eButton);
        return -1;
    }
    const int count = static_cast<int>(entries.size());
    // With five or fewer entries the scroll bar is not updated; otherwise its value is held in
    // 0..count-5, e.g. 0..3 for 8 entries.
    if (count <= kVisibleRows) return 0;
    if (slider->Update(0, 0.0f) != 0) {
        // The scroll bar's value is the first visible entry; kept inside the list.
        first = std::clamp(slider->GetValue(), 0, count - kVisibleRows);
    }
    return 0;
}

int LIDER_BOARD::Render(int) {
    if (screensShared.blackTranslucent) screensShared.blackTranslucent->Render(0);
    JSPRITE::Render(0);
    picture->Render(0);
    if (VUZ::JFONT* big = screensShared.big) {
        big->align = 0;
        big->SetColor(C_FONT_MAIN_COLOR);
        big->Render(static_cast<int>(pos.x), static_cast<int>(picture->pos.y - 10.0f), chTEXT_LIDER_BOARD_HEADER);
    }
    ok->Render(0);
    slider->Render(0);

    const float rowStep = static_cast<float>(plate->imageSize.y) + 5.0f;
    const float plateX = plate->pos.x;
    const float plateY = plate->pos.y;
    for (int k = 0; k < kVisibleRows; ++k) {
        const float y = plateY + static_cast<float>(k) * rowStep;
        // The underlay is behind ranks 1 to 3 only: with first = 1, rows k = 0 and 1 show ranks 2
        // and 3 and get it, row 2 does not.
        if (k + first + 1 <= kUnderlaidRanks) under->Render(plateX, y);
        plate->Render(plateX, y);
    }
    const int count = static_cast<int>(entries.size());
    if (font) {
        // start stays a valid index into the list; with no entries the loop below draws nothing.
        const int start = std::clamp(first, 0, std::max(0, count - 1));
        for (int k = 0; k < kVisibleRows && start + k < count; ++k) {
            const LIDER_OPT& e = entries[static_cast<size_t>(start + k)];
            const int y = static_cast<int>(plateY + static_cast<float>(k) * rowStep);
            font->align = 0;
            font->Render(static_cast<int>(plateX - 260.0f), y, "%i", start + k + 1);
            font->align = 0;
            font->Render(static_cast<int>(plateX - 78.0f), y, "%s", e.name.c_str());
            font->align = 0;
            font->Render(static_cast<int>(plateX + 190.0f), y, "%i", e.score);
        }
    }
    return 1;
}

void LIDER_BOARD::AddLider(LIDER_OPT entry) {
    entries.push_back(std::move(entry));
    // The scroll maximum is the count minus five, negative while the list fits: 7 entries give 2.
    slider->SetMax(static_cast<int>(entries.size()) - kVisibleRows);
    SortVect();
}

void LIDER_BOARD::SortVect() {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LIDER_OPT& a, const LIDER_OPT& b) { return a.score > b.score; });
}

void FillLiderBoard(LIDER_BOARD& board, const std::vector<std::string>& names,
                    const std::function<int64_t(const std::string&)>& scoreOf) {
    for (const std::string& name : names) {
        // Without a scoreOf every score reads -1, so nothing is added; any player scoring -1 is
        // left out.
        const int64_t score = scoreOf ? scoreOf(name) : -1;
        if (score == -1) continue;
        board.AddLider(LIDER_OPT{name, score});
    }
}

}  // namespace GAME
