/*
 * A small floating frame over the board, with three zoom buttons and a close button that it
 * creates in its constructor and deletes in its destructor. Update turns input into a code: 1 to 3
 * for a zoom button, 5 for close, 4 while the frame is pressed or dragged, 0 when the pointer is
 * outside it, and -3 otherwise. SetSize chooses the zoom and disables the button for the current
 * size. Move and SetSize both finish with Repos, which keeps the frame on screen and places the
 * buttons relative to its top-left corner.
 */
#include "board/fluing_frame.h"

#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "widgets/button_map4.h"

namespace GAME {

FLUING_FRAME::FLUING_FRAME(int w, int h) : picW(w), picH(h) {
    pos = JST::fPOINT(0.0f, 0.0f);
    angle = 0.0f;
    scale = JST::fPOINT(1.0f, 1.0f);
    input = Game ? Game->GetInput() : nullptr;
    zoom1 = new JBUTTONMAP4(chX1);
    zoom2 = new JBUTTONMAP4(chX2);
    zoom3 = new JBUTTONMAP4(chX3);
    close = new JBUTTONMAP4(chX);
}

FLUING_FRAME::~FLUING_FRAME() {
    delete zoom1;
    delete zoom2;
    delete zoom3;
    delete close;
}

int FLUING_FRAME::Update(int, float) {
    // Buttons are checked in a fixed order, and the first one pressed decides the result.
    if (zoom1->Update(0, 0.0f) == 1) return 1;
    if (zoom2->Update(0, 0.0f) == 1) return 2;
    if (zoom3->Update(0, 0.0f) == 1) return 3;
    if (close->Update(0, 0.0f) == 1) return 5;
    // Dragging is handled only while the close button is in its normal state. A value of 1 from
    // Lkm() or Rkm() starts a drag; larger values keep it going.
    if (close->GetState() == JBUTTONMAP4::STATE_NORMAL && input) {
        if (!input->IsMouseInFrame(static_cast<int>(pos.x), static_cast<int>(pos.y), shownW, shownH)) {
            drag = false;
            return 0;
        }
        if (input->Lkm() == 1 || input->Rkm() == 1) {
            drag = true;
            return 4;
        }
        if (drag && (input->Lkm() > 1 || input->Rkm() >= 2)) return 4;
        drag = false;
    }
    return -3;
}

int FLUING_FRAME::Render(int) {
    zoom1->Render(0);
    zoom2->Render(0);
    zoom3->Render(0);
    close->Render(0);
    return 1;
}

void FLUING_FRAME::SetPos(int x, int y) {
    pos.x = static_cast<float>(x);
    pos.y = static_cast<float>(y);
}

void FLUING_FRAME::Move(int dx, int dy) {
    pos.x += static_cast<float>(dx);
    pos.y += static_cast<float>(dy);
    Repos();
}

void FLUING_FRAME::SetSize(int n) {
    zoom1->Activate(true);
    zoom2->Activate(true);
    zoom3->Activate(true);
    if (n == 1) zoom1->Activate(false);
    if (n == 2) zoom2->Activate(false);
    if (n == 3) zoom3->Activate(false);
    // n times 0.3: n = 2 gives 0.6, so a 500x400 picture is shown at 300x240. Values other than 1
    // to 3 leave every button enabled.
    zoom = static_cast<float>(n) * 0.3f;
    Repos();
}

void FLUING_FRAME::Repos() {
    const int sw = PUZZLE_PIECES_SYSTEM::ScreenW(), sh = PUZZLE_PIECES_SYSTEM::ScreenH();
    // The clamp uses shownW and shownH from the previous call, because they are computed again
    // below.
    if (pos.x < 0.0f) pos.x = 0.0f;
    if (pos.y < 0.0f) pos.y = 0.0f;
    // Keeps 20 pixels free at the right edge of the screen.
    if (pos.x > static_cast<float>(sw - shownW - 20)) pos.x = static_cast<float>(sw - shownW - 20);
    if (pos.y > static_cast<float>(sh - shownH)) pos.y = static_cast<float>(sh - shownH);
    shownW = static_cast<int>(static_cast<float>(picW) * zoom);
    shownH = static_cast<int>(static_cast<float>(picH) * zoom);

    const int w1 = zoom1->imageSize.x, h1 = zoom1->imageSize.y;
    const int w2 = zoom2->imageSize.x, h2 = zoom2->imageSize.y;
    const int w3 = zoom3->imageSize.x, h3 = zoom3->imageSize.y;
    const float x = pos.x, y = pos.y;
    // With every button 64 wide, zoom1 sits at x+8, zoom2 at x+24 and zoom3 at x+40. The close
    // button sits at the top-right corner of the shown picture.
    zoom1->pos = JST::fPOINT(x + static_cast<float>(w1 / 8), y + static_cast<float>(h1 / 2));
    zoom2->pos = JST::fPOINT(x + static_cast<float>(w1 / 4 + w2 / 8), y + static_cast<float>(h2 / 2));
    zoom3->pos = JST::fPOINT(x + static_cast<float>(w1 / 4 + w2 / 4 + w3 / 8), y + static_cast<float>(h3 / 2));
    close->pos = JST::fPOINT(x + static_cast<float>(shownW), y);
}

}  // namespace GAME
