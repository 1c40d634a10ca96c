/*
 * Builds and runs the player-selection dialog. The constructor loads its sprites and buttons from
 * the GUI pack, lays them out around the screen centre and creates the name-entry dialog. Update
 * then sends input either to the name entry or to the list and buttons, and returns a code for the
 * caller to act on. Row names are copied into rowNames so the list box's rows keep pointing at
 * live text, and GetNames gives the caller a new linked list of those rows.
 */
#include "players/profile_manager.h"

#include <cstring>

#include "config/folder_names.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "engine/renderer.h"
#include "players/player_names.h"
#include "players/screens_shared.h"
#include "widgets/button_map4.h"
#include "widgets/font.h"
#include "widgets/list_box.h"
#include "widgets/name_entry_dialog.h"
#include "widgets/sprite.h"
#include "widgets/sprite_engine.h"
#include "widgets/text_box.h"

namespace GAME {

namespace {
// Truncates toward zero, so 12.9 gives 12 and -12.9 gives -12.
int Trunc(float v) { return static_cast<int>(v); }

// Draws a button's label at the button's position with the shared comix font; nothing is drawn
// while that font is unset.
void RenderLabel(const JBUTTONMAP4* button, const char* label) {
    VUZ::JFONT* comix = screensShared.comix;
    if (!comix) return;
    comix->align = 0;
    comix->Render(Trunc(button->pos.x), Trunc(button->pos.y), label);
}
}  // namespace

PAZZLE_PROFILE_MANAGER::PAZZLE_PROFILE_MANAGER(const char*, const char* second, const char*,
                                               const char*, const char* fifth, const char* sixth,
                                               VUZ::JFONT* font)
    : textFont(font), rowFont(font) {
    // The GUI pack and its pass are chosen before any image loads; the selection is cleared once
    // the name entry exists.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    window = new JSPRITE(chSTBACK, 0);
    ok = new JBUTTONMAP4(chBUTTON_OK);
    cancel = new JBUTTONMAP4(chBUTTON_CANCEL);
    add = new JBUTTONMAP4(chBUTTONFLAT);
    del = new JBUTTONMAP4(chBUTTONFLAT);
    header = new JSPRITE(chPLAYPLAYERS, 0);
    list = new JLISTBOX("", "");
    Layout();
    const int tw = window->imageSize.x;
    VUZ::JINGFX* gfx = widgets::Renderer();
    // The list is a square half as wide as the window's texture, or half the sprite's image width
    // without a renderer: a 512-wide texture gives 256×256.
    const float side = 0.5f * static_cast<float>(gfx ? gfx->GetTextureW(window->GetTexture()) : tw);
    list->SetSize(Trunc(side), Trunc(side));
    list->Update(0, 0.0f);
    nameEntry = new VUZ::JDIALOGEDIT(second, fifth, sixth, font);
    nameEntry->headerFont = screensShared.big;
    nameEntry->promptFont = screensShared.comix;
    nameEntry->clickSound = screensShared.eButton;
    // Runs after the list exists, since it sizes the list's rows from the row font (1 when there
    // is none).
    SetSizeFont();
    VUZ::ifile.ZipClearSelection();
}

PAZZLE_PROFILE_MANAGER::~PAZZLE_PROFILE_MANAGER() {
    delete window;
    delete ok;
    delete cancel;
    delete add;
    delete del;
    delete list;
    delete header;
    delete nameEntry;
}

void PAZZLE_PROFILE_MANAGER::Layout() {
    const JST::iPOINT c = widgets::ScreenCentre();
    window->SetPos(c.x, c.y);
    const float wx = window->pos.x, wy = window->pos.y;
    const float W = window->QuadWidth(), H = window->QuadHeight();
    const float okW = static_cast<float>(ok->imageSize.x), cancelW = static_cast<float>(cancel->imageSize.x);
    // OK sits left of centre by an eighth of its width, and Cancel right by an eighth of its own.
    // Both sit at the window's bottom edge, raised by a quarter of their height: with wy 300, H
    // 400 and height 40, y is 300+200-10 = 490.
    ok->SetPos(Trunc(wx - okW / 8.0f), Trunc(wy + H / 2.0f - static_cast<float>(ok->GetHeight()) / 4.0f));
    cancel->SetPos(Trunc(wx + cancelW / 8.0f),
                   Trunc(wy + H / 2.0f - static_cast<float>(cancel->GetHeight()) / 4.0f));
    // Add and Delete share an x 28% of the width right of centre, at 20% and 7% of the height
    // above it.
    add->SetPos(Trunc(wx + 0.28f * W), Trunc(wy - 0.2f * H));
    del->SetPos(Trunc(wx + 0.28f * W), Trunc(wy - 0.07f * H));
    header->SetPos(Trunc(wx), Trunc(wy - 0.35f * H));

    // The list sits by the window's texture size; its top is offset by a
    // share of the width, as is its size.
    VUZ::JINGFX* gfx = widgets::Renderer();
    const float tw = static_cast<float>(gfx ? gfx->GetTextureW(window->GetTexture()) : window->imageSize.x);
    const float th = static_cast<float>(gfx ? gfx->GetTextureH(window->GetTexture()) : window->imageSize.y);
    const float cx = static_cast<float>(c.x), cy = static_cast<float>(c.y);
    // With cx 400, cy 300 and a 512×384 texture: x = 400-256+25.6 → 169, y = 300-192+102.4 → 210.
    list->SetPos(static_cast<float>(Trunc(cx - tw / 2.0f + 0.05f * tw)),
                 static_cast<float>(Trunc(cy - th / 2.0f + 0.2f * tw)));
}

// The size is ignored; everything is placed again around the current centre.
void PAZZLE_PROFILE_MANAGER::Reset(int, int) {
    Layout();
    nameEntry->Reset();
}

void PAZZLE_PROFILE_MANAGER::SetSizeFont() { list->SetSizeFont(rowFont ? rowFont->GetSize() : 1.0f); }

int PAZZLE_PROFILE_MANAGER::Update(int, float) {
    if (!open) return 0;
    if (!listMode) {
        const int r = nameEntry->Update(0, 0.0f);
        // The entered text is taken from the name entry, with its pointer cleared, then copied by
        // AddName and freed here. Any negative result just returns to the list.
        if (r == 1) {
            char* entered = nameEntry->enteredName;
            nameEntry->enteredName = nullptr;
            AddName(entered);
            delete[] entered;
            listMode = true;
        } else if (r < 0) {
            listMode = true;
        }
        // Every frame of name entry reports 0, so the caller sees no decision.
        return 0;
    }
    list->Update(0, 0.0f);
    // OK and Delete act on the selected name; with none they are ignored.
    const bool hasSelection = GetCurString() != nullptr;
    // OK and Cancel close and return at once, so later buttons are not updated that frame.
    if (ok->Update(0, 0.0f) == 1 && hasSelection) {
        PlayScreenSound(screensShared.eButton);
        open = false;
        return 1;
    }
    if (cancel->Update(0, 0.0f) == 1) {
        PlayScreenSound(screensShared.eButton);
        open = false;
        return -1;
    }
    if (add->Update(0, 0.0f) == 1) {
        PlayScreenSound(screensShared.eButton);
        listMode = false;
        nameEntry->textBox->focused = true;
    }
    if (del->Update(0, 0.0f) == 1 && hasSelection) {
        PlayScreenSound(screensShared.eButton);
        // The dialog stays open and the row stays listed; removing it is left to DelName.
        return -4;
    }
    return 0;
}

// Draws back to front: the dimming overlay, window, header, title, list, and buttons with labels.
// The name entry comes last, on top. The title's y with wy 300 and H 400 is 300-160+35 = 175.
int PAZZLE_PROFILE_MANAGER::Render(int) {
    if (!open) return 0;
    if (screensShared.blackTranslucent) screensShared.blackTranslucent->Render(0);
    window->Render(0);
    header->Render(0);
    if (textFont) {
        textFont->align = 0;
        textFont->SetColor(C_FONT_MAIN_COLOR);
        textFont->Render(Trunc(window->pos.x), Trunc(window->pos.y - 0.4f * window->QuadHeight() + 35.0f),
                         chTEXT_PROFILE_MANAGER_HEADER);
    }
    list->Render(0);
    ok->Render(0);
    cancel->Render(0);
    add->Render(0);
    RenderLabel(add, chTEXT_PLAYER_SELECTION_ADD);
    del->Render(0);
    RenderLabel(del, chTEXT_PLAYER_SELECTION_DEL);
    if (!listMode) nameEntry->Render(0);
    return 0;
}

char* PAZZLE_PROFILE_MANAGER::GetCurString() { return list->GetSelectedString(); }

void PAZZLE_PROFILE_MANAGER::AddName(const char* name) {
    // Null, unusable and already-listed names add nothing.
    if (!name || !IsUsablePlayerName(name) || list->SearchMatches(name)) return;
    const size_t n = std::strlen(name);
    std::unique_ptr<char[]> copy(new char[n + 1]);
    std::memcpy(copy.get(), name, n + 1);
    list->AddElement(rowFont, copy.get());
    // Moving the unique_ptr keeps the buffer's address, so the row added above stays valid.
    rowNames.push_back(std::move(copy));
}

void PAZZLE_PROFILE_MANAGER::SelectName(const char* name) { list->SelectMatch(name); }

void PAZZLE_PROFILE_MANAGER::DelName() {
    list->DelElement();
    // Deleting the only row leaves the list empty, so the default name is listed in its place.
    if (list->rows.empty()) AddName(config::DefaultPlayerName().c_str());
}

int PAZZLE_PROFILE_MANAGER::GetNames(VUZ::JINVECPTR<char*>** out) {
    if (!out || list->rows.empty()) return 0;
    VUZ::JINVECPTR<char*>* head = nullptr;
    // Built from the last row back, so the head is row 0: for rows A, B, C it links C, then B→C,
    // then A→B.
    for (size_t i = list->rows.size(); i-- > 0;)
        head = new VUZ::JINVECPTR<char*>(static_cast<int>(i), list->rows[i]->text, head);
    *out = head;
    // Always 0; *out is left untouched when the list is empty.
    return 0;
}

}  // namespace GAME
