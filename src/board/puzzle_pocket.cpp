/*
 * Checks whether a saved game can be resumed before any board is built. PlanSavedGame reads the
 * cut options and names, checks the pack, the picture and the grid shape. The picture's size comes
 * from its pack, through a cache. PlanFitsPicture then checks cell size and piece count against
 * that picture, and PiecesFormOneUnit refuses a board that is already one unit. SavedGameResumable
 * runs these steps in that order and stops at the first failure, whose reason is left in why.
 */
#include "board/puzzle_pocket.h"

#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/file_system.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "widgets/button_map4.h"
#include "widgets/sprite.h"

namespace {
// The (x, y) of a closed panel, and where a closing slide snaps to.
constexpr float kClosedAt = 20.0f;
}

PUZZLE_POCKET::PUZZLE_POCKET() {
    // Pack and password are selected before the sprites are made, so their images come from the
    // pocket pack; the selection is cleared once all five are made.
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_POCKET);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_POCKET);
    corner = new JSPRITE(chPOCKETFIX);
    edgeTop = new JSPRITE(chPOCKETTILEW);
    edgeSide = new JSPRITE(chPOCKETTILEH);
    fill = new JSPRITE(chPOCKETTILEWH);
    button = new JBUTTONMAP4(chBTNPOCKET);
    VUZ::ifile.ZipClearSelection();
    Layout();
}

PUZZLE_POCKET::~PUZZLE_POCKET() {
    delete button;
    delete corner;
    delete edgeTop;
    delete edgeSide;
    delete fill;
}

void PUZZLE_POCKET::Layout() {
    width = static_cast<int>(GAME::PUZZLE_PIECES_SYSTEM::ScreenW() * 0.6);
    height = static_cast<int>(GAME::PUZZLE_PIECES_SYSTEM::ScreenH() * 0.6);
    // The open position and the size the stretched parts cover: the panel minus the corner image.
    // For example, a design width of 1000 gives width 600, and a corner 40 wide leaves innerW 560.
    innerW = width - corner->imageSize.x;
    innerH = height - corner->imageSize.y;
    x = y = kClosedAt;
    open = false;
    slide = 0;

    corner->SetHotSpot(0, 0);
    edgeTop->SetSizePix(innerW, edgeTop->imageSize.y);
    // Each part's hot spot is its bottom-right (edgeTop only to the right, edgeSide only at the
    // bottom), so drawing everything at (x, y) makes the panel grow up and to the left of the
    // corner.
    edgeTop->SetHotSpot(innerW, 0);
    edgeTop->StreckenTexelz();
    edgeSide->SetSizePix(edgeSide->imageSize.x, innerH);
    edgeSide->SetHotSpot(0, innerH);
    edgeSide->StreckenTexelz();
    fill->SetSizePix(innerW, innerH);
    fill->SetHotSpot(innerW, innerH);
    fill->StreckenTexelz();

    button->Activate(true);
    button->armed = false;
    // Centring the position on half the frame puts the button's top-left at the screen corner.
    button->SetPos(button->frameSize.x / 2, button->frameSize.y / 2);
}

void PUZZLE_POCKET::Reset() { Layout(); }

// Unlike a button click, this plays no sound, and it does nothing on a closed or already closing
// pocket.
void PUZZLE_POCKET::Close() {
    if (!open) return;
    open = false;
    slide = -1;
    button->Activate(true);
}

int PUZZLE_POCKET::Update() {
    const float dt = Game ? Game->GetDt() : 0.0f;
    // Snap at either end of a slide.
    if (slide == 1 && (x > static_cast<float>(innerW - 5) || y > static_cast<float>(innerH - 5))) {
        slide = 0;
        x = static_cast<float>(innerW);
        y = static_cast<float>(innerH);
    } else if (slide == -1 && x < static_cast<float>(corner->imageSize.x)) {
        slide = 0;
        x = y = kClosedAt;
    }

    const bool clicked = button->Update(0, 0.0f) == 1;
    if (clicked) {
        if (!open) {
            GAME::PlaySound(GAME::boardShared.eUsePocket);
            open = true;
            slide = 1;
            button->Activate(false);
        } else {
            GAME::PlaySound(GAME::boardShared.eClosePocket);
            open = false;
            slide = -1;
            button->Activate(true);
        }
    }

    if (slide == 1) {
        // The speed is two panel sizes per second on each axis, scaled by the frame time. With no
        // Game, dt is 0 and the panel stays where it is.
        x += 2.0f * dt * static_cast<float>(width);
        y += 2.0f * dt * static_cast<float>(height);
    } else if (slide == -1) {
        x -= 2.0f * dt * static_cast<float>(width);
        y -= 2.0f * dt * static_cast<float>(height);
    }

    // A click is reported ahead of a held button in the same frame.
    if (clicked) return 1;
    if (button->armed) return -2;
    return 0;
}

void PUZZLE_POCKET::Render() {
    // The shadow is optional. It is drawn first so the panel covers it, and it is placed so that
    // its bottom-right lies 20 pixels beyond the corner image's far edge.
    if (JSPRITE* shadow = GAME::boardShared.shadowSplain) {
        shadow->SetSizePix(width + 10, height + 10);
        shadow->SetHotSpot(width + 10, height + 10);
        shadow->Render(x + static_cast<float>(corner->imageSize.x + 20), y + static_cast<float>(corner->imageSize.y + 20));
    }
    edgeTop->Render(x, y);
    edgeSide->Render(x, y);
    fill->Render(x, y);
    corner->Render(x, y);
}

void PUZZLE_POCKET::RenderButton() { button->Render(0); }

bool PUZZLE_POCKET::MouseInPocket() const {
    const VUZ::ST_INPUT* in = Game ? Game->GetInput() : nullptr;
    if (!in) return false;
    if (open) {
        // Open, the test covers everything up to the corner image's far edge. Closed, it covers
        // only the button, with a margin of 2 pixels.
        return in->IsMouseInFrame(-1, -1, static_cast<int>(x) + corner->imageSize.x,
                                  static_cast<int>(y) + corner->imageSize.y);
    }
    return in->IsMouseInFrame(-1, -1, static_cast<int>(button->pos.x) + button->frameSize.x / 2 + 2,
                              static_cast<int>(button->pos.y) + button->frameSize.y / 2 + 2);
}
