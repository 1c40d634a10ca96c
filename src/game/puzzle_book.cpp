/*
 * Builds the puzzle book: two nine-part page frames that form a spread, and a column of gallery
 * buttons, one per pack up to kMaxPacks, followed by one saved-games button. A press on any button
 * goes through ButtonPackClick to the target set by SetBookPageTarget, which gets the button's id
 * as a page number. Reset lays the pages and buttons out from fractions of the screen size. Update
 * and Render serve the pack buttons every pass, but serve the last button only while savesExist is
 * set. DropButton shows the chosen page by making its button inactive.
 */
#include "game/puzzle_book.h"

#include <algorithm>
#include <cstdio>

#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "game/flow_shared.h"
#include "game/puzzle_catalogue.h"
#include "widgets/button_act.h"
#include "widgets/font.h"
#include "widgets/sprite.h"
#include "widgets/tile_map_9.h"

namespace GAME {

namespace {
BOOK_PAGE_TARGET* gPageTarget = nullptr;
}

// Until a target is set, and whenever it is set to null, presses on book buttons do nothing.
void SetBookPageTarget(BOOK_PAGE_TARGET* target) { gPageTarget = target; }
BOOK_PAGE_TARGET* GetBookPageTarget() { return gPageTarget; }

// Pack buttons carry ids 1 to the pack count, and the saves button carries kSavedGamesPage. That
// id is passed on unchanged as the page to open.
void ButtonPackClick(void* button) {
    if (!button || !gPageTarget) return;
    gPageTarget->ActivateButton(static_cast<BUTTONACT*>(button)->id);
}

PUZZLE_BOOK::PUZZLE_BOOK() {
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_BOOK);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_BOOK);
    leftPage = new JTILE_MAP_9(chBOOK_1_1, chBOOK_2_1, chBOOK_3_1, chBOOK_1_2, chBOOK_2_2, chBOOK_3_2,
                               chBOOK_1_3, chBOOK_2_3, chBOOK_3_3);
    rightPage = new JTILE_MAP_9(chBOOK_3_1, chBOOK_4_1, chBOOK_5_1, chBOOK_3_2, chBOOK_4_2, chBOOK_5_2,
                                chBOOK_3_3, chBOOK_4_3, chBOOK_5_3);
    // The spine is drawn once, as the right page's left column.
    leftPage->DisableSprite(13);
    leftPage->DisableSprite(23);
    leftPage->DisableSprite(33);
    VUZ::ifile.ZipClearSelection();

    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_MENU);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_MENY);
    // A negative pack count gives no pack buttons, and a count above kMaxPacks stops at kMaxPacks.
    // The saves button is pushed last in every case, because the other methods reach it through
    // buttons.back().
    const int packs = std::clamp(PUZZLE_PACK_COUNT, 0, kMaxPacks);
    for (int i = 1; i <= packs; ++i) {
        auto* b = new BUTTONACT(chGALLERY_BUTTON, ButtonPackClick, i);
        b->SetOver(flowShared.eButtonOver);
        buttons.push_back(b);
    }
    auto* saves = new BUTTONACT(chGALLERY_BUTTON, ButtonPackClick, kSavedGamesPage);
    saves->SetOver(flowShared.eButtonOver);
    buttons.push_back(saves);
    VUZ::ifile.ZipClearSelection();

    if (VUZ::ST_GAME* game = VUZ::JGAMENAME) Reset(game->GetScreenWidth(), game->GetScreenHeight());
    // The saves button stays hidden and idle until Saves reports that saved games exist.
    savesExist = false;
    std::printf("PUZZLE_BOOK::PUZZLE_BOOK() OK\n");
}

PUZZLE_BOOK::~PUZZLE_BOOK() {
    for (BUTTONACT* b : buttons) delete b;
    buttons.clear();
    delete leftPage;
    delete rightPage;
}

void PUZZLE_BOOK::Reset(int w, int h) {
    std::printf("PUZZLE_BOOK::Reset()\n");
    const int left = static_cast<int>(static_cast<float>(w) * BOOKOPTSIZEULX);
    const int right = static_cast<int>(static_cast<float>(w) * BOOKOPTSIZEDRX);
    const int top = static_cast<int>(static_cast<float>(h) * BOOKOPTSIZEULY);
    const int bottom = static_cast<int>(static_cast<float>(h) * BOOKOPTSIZEDRY);
    leftTop = JST::iPOINT(left, top);
    rightBottom = JST::iPOINT(right, bottom);
    const JSPRITE* spinePart = rightPage ? rightPage->Part(11) : nullptr;
    // The spine width comes from the image width of the right page's part 11. It is 0 when that
    // part or the right page is missing.
    spine = spinePart ? spinePart->imageSize.x : 0;

    JST::iPOINT centre(w / 2, h / 2);
    if (VUZ::ST_GAME* game = VUZ::JGAMENAME) centre = game->centre;
    // For example, with w=1024, spine=40 and left=100, each page is 512+20-100=432 pixels wide, so
    // the two pages overlap across the spine.
    const int pw = w / 2 + spine / 2 - left;
    const int ph = bottom - top;
    leftPage->SetSizePix(pw, ph);
    rightPage->SetSizePix(pw, ph);
    leftPage->SetPos(w / 2 + spine / 4 - (right - left) / 4, centre.y);
    rightPage->SetPos(centre.x + (right - left) / 4 - spine / 4 - 1, centre.y);

    const int n = static_cast<int>(buttons.size());
    if (n > 0) {
        const int step = (bottom - top) / n;
        // For example, with top=100, bottom=700 and 5 buttons, step is 120. With a button height
        // of 64, size is 64, so the rows fall at y=200, 264, 328 and so on.
        const int size = std::min(step, buttons[0]->GetHeight());
        for (int i = 0; i < n; ++i) {
            BUTTONACT* b = buttons[static_cast<size_t>(i)];
            const int x = left + offsetfrompage - b->imageSize.x / 8 + 47;
            b->SetPos(x, top + i * size + 100);
        }
        BUTTONACT* saves = buttons.back();
        // The saves button leaves its row and is moved to 100 pixels above the book's bottom edge.
        saves->SetPos(left + offsetfrompage - saves->imageSize.x / 8 + 47, bottom - 100);
    }
    std::printf("PUZZLE_BOOK::Reset()  OK\n");
}

int PUZZLE_BOOK::Update() {
    const size_t packs = buttons.empty() ? 0 : buttons.size() - 1;
    for (size_t i = 0; i < packs; ++i) {
        // The loop stops at the first button that reports nonzero, so the buttons after it are not
        // updated in that pass.
        if (buttons[i]->Update(0, 0.0f) != 0) break;
    }
    if (savesExist && !buttons.empty()) buttons.back()->Update(0, 0.0f);
    return 1;
}

void PUZZLE_BOOK::Render() {
    if (leftPage) leftPage->Render(0);
    if (rightPage) rightPage->Render(0);
    const size_t packs = buttons.empty() ? 0 : buttons.size() - 1;
    for (size_t i = 0; i < packs; ++i) buttons[i]->Render(0);
    if (savesExist && !buttons.empty()) buttons.back()->Render(0);
}

void PUZZLE_BOOK::RenderActiveButtons() {
    VUZ::JFONT* font = flowShared.comix;
    if (!font) return;
    const size_t packs = buttons.empty() ? 0 : buttons.size() - 1;
    for (size_t i = 0; i < packs; ++i) {
        // A pack without a configured name stays unlabelled.
        if (i >= chCATEGORIES_NAMES.size()) continue;
        font->align = 0;
        font->Render(static_cast<int>(buttons[i]->pos.x), static_cast<int>(buttons[i]->pos.y - 5.0f),
                     chCATEGORIES_NAMES[i].c_str());
    }
    if (savesExist && !buttons.empty()) {
        font->align = 0;
        font->Render(static_cast<int>(buttons.back()->pos.x), static_cast<int>(buttons.back()->pos.y - 5.0f),
                     chTEXT_BOOK_SAVE);
    }
    // The main colour is restored so that later text drawn with this shared font does not keep the
    // label state.
    font->SetColor(C_FONT_MAIN_COLOR);
}

void PUZZLE_BOOK::DropButton(int page) {
    // Every button is made active again first, so that only the newly chosen page's button ends up
    // inactive.
    for (BUTTONACT* b : buttons) b->Activate(true);
    const int n = static_cast<int>(buttons.size());
    if (page >= 1 && page <= n) buttons[static_cast<size_t>(page - 1)]->Activate(false);
    if (page == kSavedGamesPage && !buttons.empty()) buttons.back()->Activate(false);
}

}  // namespace GAME
