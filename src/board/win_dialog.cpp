/*
 * Builds and runs the level-complete dialog. The constructor centres the window on the screen,
 * places the header picture and the OK button, and creates one trophy sprite for each nonzero
 * level in the record, then lays them out with TrophyPlace. Update closes the dialog on OK or
 * Enter and otherwise ticks the trophies. Render draws the backdrop, the window, the record's
 * piece count, rotation icon, score and time, then the trophies and their hints, and puts back the
 * shared fonts' colours at the end. The dialog owns its record, header, button and trophies, and
 * frees them in its destructor.
 */
#include "board/win_dialog.h"

#include <cstdio>

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "players/trophy.h"
#include "widgets/button_act.h"
#include "widgets/font.h"

namespace GAME {

namespace {

// Key code that Update checks: a result of 1 from the input's Key closes the dialog the same way
// an OK click does.
constexpr int kEnter = 13;

// One row per trophy slot. The row holds the addresses of the configured text pointers, not their
// values, so the texts are read when a dialog is built, after configuration loading has set them.
// levelInName appends the won level and the configured extension to the path.
struct TROPHY_TEXTS {
    const char* const* path;
    const char* const* header;
    bool levelInName;
};

// In the record's order: collector, jigsaw master, endurance, meditation,
// inconstancy, sage, lord.
const TROPHY_TEXTS kTrophies[TROPHY_COUNT] = {
    {&chTEXT_TROFEI_COLLECTOR_PATH, &chTEXT_TROFEI_COLLECTOR_HEADER, true},
    {&chTEXT_TROFEI_JIGSAW_MASTER_PATH, &chTEXT_TROFEI_JIGSAW_MASTER_HEADER, true},
    {&chTEXT_TROFEI_ENDURANCE_PATH, &chTEXT_TROFEI_ENDURANCE_HEADER, true},
    {&chTEXT_TROFEI_MEDITATION_PATH, &chTEXT_TROFEI_MEDITATION_HEADER, true},
    {&chTEXT_TROFEI_BICH_PATH, &chTEXT_TROFEI_BICH_HEADER, true},
    {&chTEXT_TROFEI_SAGE_PATH, &chTEXT_TROFEI_SAGE_HEADER, true},
    {&chTEXT_TROFEI_OVERLORD_PATH, &chTEXT_TROFEI_OVERLORD_HEADER, false},
};

// Turns a null configured text into an empty string, so the path and hint building never hands a
// null pointer to std::string.
std::string Text(const char* s) { return s ? s : ""; }

}  // namespace

// Row1 sits 105 pixels and row2 170 pixels below y. One trophy stands at x. Two stand at x+95 and
// x-95. Three stand at x, x+190 and x-190, so the first one stays centred.
JST::iPOINT JDIALOGWIN::TrophyPlace(int i, int n, int x, int y) {
    const int row1 = y + 105, row2 = y + 170;
    switch (n) {
        case 1: return {x, row1};
        case 2: return {i == 0 ? x + 95 : x - 95, row1};
        case 3: {
            const int xs[3] = {x, x + 190, x - 190};
            return {xs[i], row1};
        }
        default: break;
    }
    // Four and more: a first row of four, then the rest below.
    const int first[4] = {x + 95, x - 95, x + 285, x - 285};
    // The first four alternate outward from the centre: x+95, x-95, x+285, x-285.
    if (i < 4) return {first[i], row1};
    // With five trophies, the fifth is centred on the second row.
    if (n == 5) return {x, row2};
    // With six or seven, indices 4, 5 and 6 take x+190, x-190 and x on the second row.
    const int second[3] = {x + 190, x - 190, x};
    return {second[(i - 4) % 3], row2};
}

// The width 2 with zero padding gives two digits per field. One hour five minutes nine seconds
// prints "01:05:09", and three minutes seven seconds prints "03:07". The hours field appears only
// when Hours is nonzero.
std::string JDIALOGWIN::PlayTimeText(const REG& r) {
    char text[64];
    if (r.Hours != 0) {
        std::snprintf(text, sizeof text, "%0*i:%0*i:%0*i", 2, static_cast<int>(r.Hours), 2,
                      static_cast<int>(r.Minutes), 2, static_cast<int>(r.Seconds));
    } else {
        std::snprintf(text, sizeof text, "%0*i:%0*i", 2, static_cast<int>(r.Minutes), 2, static_cast<int>(r.Seconds));
    }
    return text;
}

// A null rec is replaced by a new REG, so record is never null and the destructor deletes it in
// either case. The four ints are only stored in values.
JDIALOGWIN::JDIALOGWIN(const char* image, const char*, VUZ::JFONT* f, REG* rec, int a, int b, int c, int d)
    : JSPRITE(image), font(f), record(rec ? rec : new REG) {
    std::printf("JDIALOGWIN::JDIALOGWIN()\n");
    values[0] = a;
    values[1] = b;
    values[2] = c;
    values[3] = d;
    const JST::iPOINT centre = PUZZLE_PIECES_SYSTEM::ScreenCentre();
    const int X = centre.x, Y = centre.y;
    SetPos(X, Y);
    // H is the window image's height. The header goes H/4 above the centre and the OK button near
    // the bottom edge.
    const int H = imageSize.y;

    header = new JSPRITE(chWINPIC);
    header->SetHotSpot(header->imageSize.x / 2, 0);
    header->SetPos(X, Y - H / 4);
    ok = new BUTTONACT(chBUTTON_OK, nullptr);
    ok->SetPos(X, Y + H / 2 - ok->GetHeight() / 4);

    // When at least one trophy will be shown, the header is raised from H/4 to H/3 above the
    // centre. With H = 600 it moves from Y-150 to Y-200.
    bool any = false;
    for (int level : record->WonLevels) any = any || level != 0;
    if (any) header->SetPos(X, Y - H / 3);

    // The trophy pack and its password stay selected only while the trophy sprites are created;
    // the selection is cleared right after the loop.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_TROFEI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_TROFEI);
    for (int slot = 0; slot < TROPHY_COUNT; ++slot) {
        const int level = record->WonLevels[slot];
        if (level == 0) continue;
        const TROPHY_TEXTS& t = kTrophies[slot];
        std::string path = Text(*t.path);
        // For a level-3 win in the first slot, the path is the configured path text, then "3",
        // then the extension text. The last slot uses its path unchanged.
        if (t.levelInName) path += std::to_string(level) + Text(chTEXT_TROFEI_EXTENSION);
        std::printf("%s\n", path.c_str());
        auto* trophy = new TROFEI(path.c_str(), 1);
        trophy->hint = Text(*t.header);
        trophy->font = boardShared.comix;
        trophies.push_back(trophy);
    }
    VUZ::ifile.ZipClearSelection();
    // Placement waits until every sprite exists, because TrophyPlace needs the final count n.
    const int n = static_cast<int>(trophies.size());
    for (int i = 0; i < n; ++i) {
        const JST::iPOINT p = TrophyPlace(i, n, X, Y);
        trophies[static_cast<size_t>(i)]->SetPos(p.x, p.y);
    }
    std::printf("JDIALOGWIN::JDIALOGWIN()   OK\n");
}

// Deletes only what the dialog owns. The thumbnail and the font are left alone.
JDIALOGWIN::~JDIALOGWIN() {
    std::printf("JDIALOGWIN::~JDIALOGWIN()\n");
    delete ok;
    delete header;
    delete record;
    for (TROFEI* t : trophies) delete t;
    trophies.clear();
    std::printf("JDIALOGWIN::~JDIALOGWIN()  OK\n");
}

// Without a Game, only the button can close the dialog. On the closing frame it returns -1 before
// the trophies are updated.
int JDIALOGWIN::Update(int, float) {
    const VUZ::ST_INPUT* in = Game ? Game->GetInput() : nullptr;
    const bool clicked = ok->Update(0, 0.0f) == 1;
    if (clicked || (in && in->Key(kEnter) == 1)) {
        PlaySound(boardShared.eButton);
        return -1;
    }
    for (TROFEI* t : trophies) t->Update();
    return 0;
}

// Text positions are taken from the header's current position, so raising the header in the
// constructor moves all the texts with it.
int JDIALOGWIN::Render(int) {
    if (boardShared.blackTranslucent) boardShared.blackTranslucent->Render(0);
    JSPRITE::Render(0);
    header->Render(0);
    const int hx = static_cast<int>(header->pos.x), hy = static_cast<int>(header->pos.y);
    VUZ::JFONT* comix = boardShared.comix;
    VUZ::JFONT* big = boardShared.big;
    // Both fonts are shared: their own colours return after the dialog.
    const int comixColour = comix ? comix->GetColor() : 0;
    const int bigColour = big ? big->GetColor() : 0;
    if (comix) comix->SetColor(C_FONT_MAIN_COLOR);
    if (big) big->SetColor(C_FONT_MAIN_COLOR);

    if (comix) {
        comix->align = 0;
        comix->Render(hx - 130, hy + 20, chTEXT_DIALOG_WIN_AMOUNT);
        comix->align = 0;
        comix->Render(hx + 130, hy + 20, chTEXT_DIALOG_WIN_SCORE);
    }
    if (big) {
        big->align = 8;
        big->Render(hx - 110, hy + 85, "%ix", static_cast<int>(record->Pieces));
    }
    // The icon shows whether the record was a rotation game. The sprite is shared, so its size and
    // its left-middle hot spot are set again before every draw.
    if (JSPRITE* icon = record->Rotation ? boardShared.sprRotPzl : boardShared.sprNotRotPzl) {
        icon->SetSizePix(icon->imageSize.x, icon->imageSize.y);
        icon->SetHotSpot(0, icon->imageSize.y / 2);
        icon->Render(static_cast<float>(hx - 110), static_cast<float>(hy + 90));
    }
    if (big) {
        big->align = 0;
        big->Render(hx + 130, hy + 85, "%i", static_cast<int>(record->Score));
    }
    if (comix) {
        comix->align = 0;
        comix->Render(hx, hy + 230, chTEXT_DIALOG_WIN_TIME);
    }
    if (big) {
        big->align = 0;
        big->Render(hx, hy + 175, "%s", PlayTimeText(*record).c_str());
    }
    ok->Render(0);
    if (big) {
        big->align = 0;
        // The header line is placed at the dialog's own x, 35 pixels above the header picture.
        big->Render(static_cast<int>(pos.x), hy - 35, chTEXT_DIALOG_WIN_HEADER_1);
    }
    // Every trophy is drawn before any hint, so a hint lies on top of all the trophies.
    for (TROFEI* t : trophies) t->Render();
    for (TROFEI* t : trophies) t->RenderHint();

    if (comix) comix->SetColor(comixColour);
    if (big) big->SetColor(bigColour);
    return 0;
}

}  // namespace GAME
