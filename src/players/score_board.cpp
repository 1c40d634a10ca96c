/*
 * Shows finished puzzles as rows in a scrollable window. AddScoreItem loads a thumbnail texture,
 * wraps it with the record in an ITEM_SCORE and raises the slider's maximum. Once there are more
 * than kVisibleRows rows, Update moves the first visible row from the slider. Render draws up to
 * kVisibleRows rows starting there. The board deletes its rows when it is destroyed.
 */
#include "players/score_board.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/renderer.h"
#include "players/finished_puzzle_record.h"
#include "players/item_score.h"
#include "players/screens_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/slider_vertical.h"
#include "widgets/sprite_engine.h"

namespace GAME {

SCORE_BOARD::SCORE_BOARD(VUZ::JFONT* rowFont) : JSPRITE(chSTBACK, 0), font(rowFont) {
    headerPlate = new JSPRITE(chSCOREFON, 0);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    slider = new VUZ::JVSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    // The range starts empty because there are no rows yet.
    slider->SetMaxMin(0, 0);
    Reset();
}

SCORE_BOARD::~SCORE_BOARD() {
    for (ITEM_SCORE* row : rows) delete row;
    delete slider;
    delete ok;
    delete headerPlate;
}

void SCORE_BOARD::Reset() {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    headerPlate->SetPos(static_cast<int>(pos.x + 264.0f),
                        static_cast<int>(pos.y - 0.3f * static_cast<float>(imageSize.y)));
    slider->SetTotalSize(420.0f);
    // The x is truncated to a whole pixel before it is passed as a float.
    slider->SetPos(static_cast<float>(static_cast<int>(pos.x + 320.0f)),
                   static_cast<float>(static_cast<int>(headerPlate->pos.y + 40.0f)));
    ok->SetPos(c.x, static_cast<int>(static_cast<float>(c.y) + QuadHeight() / 2.0f -
                                     static_cast<float>(ok->GetHeight()) / 4.0f));
    for (ITEM_SCORE* row : rows) row->pos.x = pos.x;
}

int SCORE_BOARD::Update(int, float) {
    if (ok->Update(0, 0.0f) == 1 || EnterPressed()) {
        PlayScreenSound(screensShared.eButton);
        return -1;
    }
    const int count = static_cast<int>(rows.size());
    // With three rows or fewer the slider is not updated at all, so first keeps its value.
    if (count <= kVisibleRows) return 0;
    // With 5 rows, a slider value of 4 is clamped to 2, which shows rows 3 to 5.
    if (slider->Update(0, 0.0f) != 0) first = std::clamp(slider->GetValue(), 0, count - kVisibleRows);
    return 0;
}

int SCORE_BOARD::Render(int) {
    if (screensShared.blackTranslucent) screensShared.blackTranslucent->Render(0);
    JSPRITE::Render(0);
    headerPlate->Render(0);
    if (VUZ::JFONT* big = screensShared.big) {
        big->align = 0;
        big->SetColor(C_FONT_MAIN_COLOR);
        big->Render(static_cast<int>(pos.x), static_cast<int>(headerPlate->pos.y - 30.0f), chTEXT_SCORE_BOARD_HEADER);
    }
    ok->Render(0);
    slider->Render(0);
    const int count = static_cast<int>(rows.size());
    // First is clamped again here. With no rows, start is 0 and the loop draws nothing.
    const int start = std::clamp(first, 0, std::max(0, count - 1));
    for (int k = 0; k < kVisibleRows && start + k < count; ++k) {
        // Rows are stacked 140 px apart, starting 80 px below the header plate.
        rows[static_cast<size_t>(start + k)]->Render(static_cast<int>(headerPlate->pos.y + 80.0f + 140.0f * k));
    }
    return 1;
}

unsigned long SCORE_BOARD::LoadTexture(const char* thumbnail) {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_IMAGE_PREV);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_IMAGE);
    VUZ::JINGFX* gfx = renderer;
    const unsigned long tex =
        gfx ? gfx->TextureLoadZip(C_NAME_PACK_IMAGE_PREV, thumbnail ? thumbnail : "", C_PAS_IMAGE) : 0;
    VUZ::ifile.ZipClearSelection();
    return tex;
}

void SCORE_BOARD::AddScoreItem(REG* record, const char* thumbnail) {
    const unsigned long tex = LoadTexture(thumbnail);
    ITEM_SCORE* row = new ITEM_SCORE(tex, record, font);
    rows.push_back(row);
    // Row numbers start at 1 and follow insertion order.
    row->number = static_cast<int>(rows.size());
    row->pos.x = pos.x;
    // The maximum is the row count minus three, which stays below zero until the fourth row.
    // Update ignores the slider until then.
    slider->SetMax(static_cast<int>(rows.size()) - kVisibleRows);
}

REG* MakeScoreRecord(int score, int pieces, double seconds) {
    REG* r = new REG();
    r->Score = score;
    r->Pieces = pieces;
    long long whole = 0;
    if (std::isfinite(seconds) && seconds > 0.0)
        whole = seconds >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<long long>(seconds);
    // 125.7 seconds truncates to 125, giving 2 minutes and 5 seconds.
    r->Minutes = static_cast<int>(whole / 60);
    r->Seconds = static_cast<int>(whole % 60);
    return r;
}

}  // namespace GAME
