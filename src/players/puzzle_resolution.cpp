/*
 * Runs the video-mode chooser. The constructor keeps the record's screen code and Full flag in
 * previous. It then creates a box for each fixed size the desktop can show, one for the desktop
 * size and one for full screen, and ticks them from the record. Update writes each tick straight
 * into the record. OK with a change opens an APPLY_RESOLUTION confirmation, and from then on
 * Update only forwards to it until it answers. Cancel, or a confirmation that answers -15, copies
 * previous back into the record. Reset recomputes every position from the screen centre.
 */
#include "players/puzzle_resolution.h"

#include <cstdio>
#include <string>

#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "players/apply_resolution.h"
#include "players/chebox_text.h"
#include "players/screens_shared.h"
#include "widgets/button_act.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/sprite_engine.h"

namespace GAME {

namespace {

struct FIXED_SIZE {
    int w, h;
};
// Indexed by SIZE_BOX: XGA, the 1440x900 size and Full HD, in that order.
constexpr FIXED_SIZE kSizes[PUZZLE_RESOLUTION::SIZE_BOXES] = {{1024, 768}, {1440, 900}, {1920, 1080}};

// Reads the running game's full-screen flag, and gives false while Game is null.
bool GameFullScreen() { return Game && Game->FullScreen; }

}  // namespace

// On a 1920x1080 desktop XGA and 1440x900 are offered but Full HD is not, since both sides must be
// strictly larger.
bool ModeOffered(int w, int h, int desktopW, int desktopH) { return desktopW > w && desktopH > h; }

int PUZZLE_RESOLUTION::SizeCode(int which) {
    // Any index outside 0..2 maps to the desktop code 0; otherwise the code is width times height,
    // so SizeCode(1) is 1296000.
    if (which < 0 || which >= SIZE_BOXES) return SCREEN_MODE_DESKTOP;
    return kSizes[which].w * kSizes[which].h;
}

PUZZLE_RESOLUTION::PUZZLE_RESOLUTION(VUZ::JFONT* labelFont, PUZZLE_PLAYER_PROFILE* rec)
    : JSPRITE(chSTBACK, 0), record(rec), font(labelFont) {
    std::printf("PUZZLE_RESOLUTION::PUZZLE_RESOLUTION() \n");
    if (!record) {
        // Nothing to edit: work on a scratch record so that no code path
        // writes through a null pointer.
        VUZ::ifile.Log("Uncorrect profile in  PUZZLE_RESOLUTION");
        record = &scratch;
    }
    previous.screen = record->screen;
    previous.Full = record->Full;

    fullBox = new CHEBOX_TEXT(chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN, font);
    const JST::iPOINT desk = widgets::DesktopSize();
    const char* labels[SIZE_BOXES] = {chTEXT_DIALOG_SELECT_RESOLUTION_XGA, chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR,
                                      chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD};
    for (int i = 0; i < SIZE_BOXES; ++i) {
        // A size that is not offered keeps a null slot, which is why every later use of sizeBoxes
        // checks for null.
        if (ModeOffered(kSizes[i].w, kSizes[i].h, desk.x, desk.y)) sizeBoxes[i] = new CHEBOX_TEXT(labels[i], font);
    }
    const std::string system = std::string(chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM) + "\n(" +
                               std::to_string(desk.x) + "x" + std::to_string(desk.y) + ")";
    systemBox = new CHEBOX_TEXT(system, font);

    background = new JSPRITE(chRESOLUTION_FON, 0);
    ok = new BUTTONACT(chBUTTON_OK, static_cast<void (*)()>(nullptr));
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);

    // The full-screen tick is set from the record after ChangeResolution, so the record's flag
    // wins over the one ChangeResolution may have set.
    ChangeResolution(record->screen);
    fullBox->SetTicked(record->Full != 0);
    Reset();
    std::printf("PUZZLE_RESOLUTION::PUZZLE_RESOLUTION() OK\n");
}

PUZZLE_RESOLUTION::~PUZZLE_RESOLUTION() {
    delete confirm;  // its owner normally waits until it is closed
    for (CHEBOX_TEXT*& box : sizeBoxes) delete box;
    delete systemBox;
    delete fullBox;
    delete background;
    delete ok;
    delete cancel;
}

void PUZZLE_RESOLUTION::Reset() {
    const JST::iPOINT c = widgets::ScreenCentre();
    SetPos(c.x, c.y);
    const int x = c.x, y = c.y;
    fullBox->SetPos(x - 250, y + 90);
    // Larger sizes sit higher: XGA 20 px below the centre, 1440x900 50 px above it and Full HD 120
    // px above it.
    const int rows[SIZE_BOXES] = {y + 20, y - 50, y - 120};
    for (int i = 0; i < SIZE_BOXES; ++i)
        if (sizeBoxes[i]) sizeBoxes[i]->SetPos(x + 100, rows[i]);
    systemBox->SetPos(x + 100, y + 90);
    background->SetPos(x - 140, y - 70);
    const int by = static_cast<int>(static_cast<float>(y) + QuadHeight() * BUTTONSOKANDCANCELINDENTY);
    ok->SetPos(static_cast<int>(static_cast<float>(x) - static_cast<float>(ok->imageSize.x) / 8.0f), by);
    cancel->SetPos(static_cast<int>(static_cast<float>(x) + static_cast<float>(cancel->imageSize.x) / 8.0f), by);
    if (confirm) confirm->Reset();
}

void PUZZLE_RESOLUTION::DeselectAllResolution() {
    for (CHEBOX_TEXT* box : sizeBoxes)
        if (box) box->SetTicked(false);
    systemBox->SetTicked(false);
}

void PUZZLE_RESOLUTION::ChangeResolution(int code) {
    DeselectAllResolution();
    // A code equal to a fixed size ticks that box, or nothing when it is not offered, and leaves
    // the full-screen box alone. Any other code, 0 included, falls through to the system box and
    // mirrors the game's current full-screen state.
    for (int i = 0; i < SIZE_BOXES; ++i) {
        if (code == SizeCode(i)) {
            if (sizeBoxes[i]) sizeBoxes[i]->SetTicked(true);
            return;
        }
    }
    systemBox->SetTicked(true);
    fullBox->SetTicked(GameFullScreen());
}

void PUZZLE_RESOLUTION::TickOnly(CHEBOX_TEXT* box) {
    DeselectAllResolution();
    box->SetTicked(true);
}

void PUZZLE_RESOLUTION::RestorePrevious() {
    record->screen = previous.screen;
    record->Full = previous.Full;
}

int PUZZLE_RESOLUTION::Update(int, float) {
    if (confirm) {
        const int r = confirm->Update(0, 0.0f);
        // -15 from the confirmation means the new mode was refused. Previous goes back into the
        // record, the boxes are ticked from it, and RES_APPLY asks the owner to apply the old mode
        // again.
        if (r == -15) {
            RestorePrevious();
            delete confirm;
            confirm = nullptr;
            ChangeResolution(previous.screen);
            fullBox->SetTicked(record->Full != 0);
            return RES_APPLY;
        }
        // 1 keeps the new mode and closes the chooser.
        if (r == 1) {
            delete confirm;
            confirm = nullptr;
            return RES_CLOSE;
        }
        return RES_NOTHING;
    }

    for (int i = 0; i < SIZE_BOXES; ++i) {
        // Each clicked size box ticks itself alone and stores its code. The loop does not stop at
        // a match, so the clicked box with the highest index wins.
        if (sizeBoxes[i] && sizeBoxes[i]->Update() == 1) {
            TickOnly(sizeBoxes[i]);
            record->screen = SizeCode(i);
        }
    }
    // The desktop size is full screen only, so choosing it forces both the box and the record's
    // Full on.
    if (systemBox->Update() == 1) {
        TickOnly(systemBox);
        fullBox->SetTicked(true);
        record->screen = SCREEN_MODE_DESKTOP;
        record->Full = 1;
    }
    // The full-screen box is skipped while the system box is ticked.
    if (!systemBox->Ticked() && fullBox->Update() == 1) {
        record->Full = fullBox->Ticked() ? 1 : 0;
        return RES_FULL_TOGGLED;
    }
    if (ok->Update(0, 0.0f) == 1 || EnterPressed()) {
        PlayScreenSound(screensShared.eButton);
        // Full is compared as a flag. A Full of 2 against 1 counts as unchanged and closes without
        // a confirmation.
        if (record->screen == previous.screen && (record->Full != 0) == (previous.Full != 0)) return RES_OK_UNCHANGED;
        // The confirmation loads from the GUI pack, which is selected only for its construction
        // and cleared after it.
        VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
        VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
        confirm = new APPLY_RESOLUTION();
        VUZ::ifile.ZipClearSelection();
        return RES_APPLY;
    }
    if (cancel->Update(0, 0.0f) == 1 || EscapePressed()) {
        PlayScreenSound(screensShared.eButton);
        // Cancel puts back the opening values even when ticked boxes changed the record in the
        // meantime.
        RestorePrevious();
        return RES_CLOSE;
    }
    return RES_NOTHING;
}

int PUZZLE_RESOLUTION::Render(int) {
    JSPRITE::Render(0);
    background->Render(0);
    if (VUZ::JFONT* big = screensShared.big) {
        big->align = 0;
        big->SetColor(C_FONT_MAIN_COLOR);
        big->Render(static_cast<int>(pos.x), static_cast<int>(pos.y - 230.0f), chTEXT_DIALOG_SELECT_RESOLUTION_HEADER);
    }
    for (CHEBOX_TEXT* box : sizeBoxes)
        if (box) box->Render();
    systemBox->Render();
    fullBox->Render();
    // While the confirmation is open it alone answers, and its window does
    // not cover the chooser's buttons: they are left out, not shown as a
    // second pair that does nothing.
    if (confirm) {
        confirm->Render(0);
    } else {
        ok->Render(0);
        cancel->Render(0);
    }
    return 0;
}

}  // namespace GAME
