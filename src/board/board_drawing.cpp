// The board's drawing: the set-up preview, the play layer (scene pass) and the
// magnifier, dialog and notice (overlay pass).
#include <algorithm>
#include <cmath>

#include "board/board_gfx.h"
#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "config/resource_values.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/input_state.h"
#include "engine/renderer.h"
#include "widgets/particles.h"
#include "widgets/sprite.h"

namespace GAME {

namespace {

// Both helpers do nothing while Gfx gives no renderer.
void Aniso(bool on) {
    if (VUZ::JINGFX* g = Gfx()) g->SetAnisotropic(on);
}

void Line(float x1, float y1, float x2, float y2, unsigned long colour) {
    if (VUZ::JINGFX* g = Gfx()) g->RenderLine(x1, y1, x2, y2, colour);
}

}  // namespace

// State 2 draws the set-up preview and state 4 the play layer; any other state draws nothing.
// Returns 0 in every case.
int PUZZLE_PIECES_SYSTEM::Render(int) {
    if (state == 2) {
        JSPRITE* plate = boardShared.whiteSplain;
        if (plate && pictureSprite) {
            const JST::iPOINT pic = PictureSize();
            // The white plate is 65 pixels larger than the picture each way, has its hot spot at
            // its own centre and shares the picture's scale, so it rims the picture evenly.
            plate->SetSizePix(pic.x + 65, pic.y + 65);
            plate->scale = pictureSprite->scale;
            plate->SetHotSpot((pic.x + 65) / 2, (pic.y + 65) / 2);
            Aniso(true);
            plate->Render(pictureSprite->pos.x, pictureSprite->pos.y);
            Aniso(false);
        }
        RenderFrame();
        RenderGrid();
        return 0;
    }
    if (state != 4) return 0;

    // Realigns grouped pieces before they are drawn.
    Debug();
    if (backSprite) backSprite->Render(0);
    if (frame && pictureSprite) {
        // The picture shows through behind the pieces at reduced alpha; the colour is put back for
        // later draws of the same sprite.
        pictureSprite->SetColor(static_cast<int>(0xAAFFFFFFu));
        pictureSprite->Render(0);
        pictureSprite->SetColor(static_cast<int>(0xFFFFFFFFu));
    }
    // The order sets the layering: resting pieces, then the score panel, the small frame and the
    // pocket, then the pocket and lifted pieces on top.
    RenderPieces();
    if (scorePanel) {
        scorePanel->Render(0);
        ScoreCounterRender(ScreenCentre().x, scorePanel->imageSize.y / 3 + 5);
    }
    RenderLitleFrame();
    PocketRender();
    Reruvevezido();
    PocketRenderButton();
    if (selecting && selectionSprite) {
        selectionSprite->Render(0);
        // The outline starts at the band's position truncated to whole pixels and spans the
        // sprite's quad size.
        const float x1 = static_cast<float>(static_cast<int>(selectionSprite->pos.x));
        const float y1 = static_cast<float>(static_cast<int>(selectionSprite->pos.y));
        const float x2 = x1 + selectionSprite->QuadWidth();
        const float y2 = y1 + selectionSprite->QuadHeight();
        Line(x1, y1, x2, y1, 0xFF1E90FFul);
        Line(x2, y1, x2, y2, 0xFF1E90FFul);
        Line(x1, y2, x2, y2, 0xFF1E90FFul);
        Line(x1, y1, x1, y2, 0xFF1E90FFul);
    }
    if (partHelp) partHelp->Render(0);
    if (ePartBullet) ePartBullet->Render(0);
    // The connection bursts are drawn too, over the pieces.
    if (partGlue) partGlue->Render(0);
    RenderEffects();
    return 0;
}

void PUZZLE_PIECES_SYSTEM::RenderFrame() {
    if (pictureSprite) pictureSprite->Render(0);
}

void PUZZLE_PIECES_SYSTEM::RenderGrid() {
    if (!gridSprite) return;
    Aniso(true);
    gridSprite->Render(0);
    Aniso(false);
}

// drawOrder[0] is the frontmost, so walking from the end draws back to front. Pieces with BK set
// or any lift are left for Reruvevezido. A group is drawn as one block, and the returned front
// index makes the loop skip its other members.
void PUZZLE_PIECES_SYSTEM::RenderPieces() {
    Aniso(true);
    for (int i = static_cast<int>(drawOrder.size()) - 1; i >= 0; --i) {
        PUZZLE_PIECES* p = drawOrder[static_cast<size_t>(i)];
        if (!p || p->BK || p->lift != 0.0f) continue;
        if (p->nstr == 0) {
            p->RenderShadow();
            p->Render();
        } else {
            i = DrawPieceShadowNstr(i);
        }
    }
    Aniso(false);
    if (partHelp) partHelp->Render(0);
}

// Draws the run of same-group pieces that ends at index and extends toward the front, all shadows
// first so that no member's shadow falls on another member, and returns the run's front index.
// Example: group 7 at indices 3 to 5, called with 5, returns 3, and the caller goes on at 2.
int PUZZLE_PIECES_SYSTEM::DrawPieceShadowNstr(int index) {
    PUZZLE_PIECES* first = At(index);
    if (!first) return index;
    const int g = first->nstr;
    int front = index;
    while (front > 0 && At(front - 1) && At(front - 1)->nstr == g) --front;

    for (int k = index; k >= front; --k) At(k)->RenderShadow();

    // borderWave and winWave index the piece that pulses; -1, or any other value out of range,
    // highlights nothing.
    const PUZZLE_PIECES* borderGlow =
        borderWave >= 0 && borderWave < static_cast<int>(borderPieces.size()) ? borderPieces[static_cast<size_t>(borderWave)]
                                                                              : nullptr;
    const PUZZLE_PIECES* winGlow =
        winWave >= 0 && winWave < static_cast<int>(grid.size()) ? grid[static_cast<size_t>(winWave)] : nullptr;
    for (int k = index; k >= front; --k) {
        PUZZLE_PIECES* p = At(k);
        p->Render();
        if (g == glowGroup) p->RenderHelp(std::sin(glowPhase));
        if (p == borderGlow) p->RenderHelp(std::sin(borderTimer * 6.2f));
        if (p == winGlow) p->RenderHelp(std::sin(winTimer * 6.2f));
    }
    return front;
}

// A second pass over the same back-to-front order, run after PocketRender. Pieces with BK set are
// drawn offset by the pocket shift, and lifted pieces, loose or grouped, are drawn over everything
// drawn so far.
void PUZZLE_PIECES_SYSTEM::Reruvevezido() {
    Aniso(true);
    const JST::fPOINT shift = PocketShift();
    for (int i = static_cast<int>(drawOrder.size()) - 1; i >= 0; --i) {
        PUZZLE_PIECES* p = drawOrder[static_cast<size_t>(i)];
        if (!p) continue;
        if (p->BK) {
            float x = 0.0f, y = 0.0f;
            p->GetPos(&x, &y);
            p->RenderShadow(x + shift.x, y + shift.y);
            p->Render(x + shift.x, y + shift.y);
        } else if (p->lift != 0.0f) {
            if (p->nstr == 0) {
                p->RenderShadow();
                p->Render();
            } else {
                i = DrawPieceShadowNstr(i);
            }
        }
    }
    Aniso(false);
}

// Draws only while fly is set and LitleFramePlace gives a place. The plate's hot spot is half its
// padding, so at the same point and zoom it rims the picture, whose hot spot is its corner.
void PUZZLE_PIECES_SYSTEM::RenderLitleFrame() {
    if (!fly || !pictureSprite) return;
    float x = 0.0f, y = 0.0f, zoom = 1.0f;
    if (!LitleFramePlace(&x, &y, &zoom)) return;
    const JST::iPOINT pic = PictureSize();
    if (JSPRITE* plate = boardShared.whiteSplain) {
        const int extra = C_WHITE_SPLAIN_EXTRA;
        plate->SetSizePix(pic.x + extra, pic.y + extra);
        Aniso(true);
        plate->RenderMe(x, y, zoom, zoom, 0.0f, extra / 2, extra / 2);
        Aniso(false);
    }
    pictureSprite->SetColor(static_cast<int>(0xFFFFFFFFu));
    Aniso(true);
    pictureSprite->RenderMe(x, y, zoom, zoom, 0.0f, 0, 0);
    Aniso(false);
    LitleFrameRenderButtons();
}

// Magnifier: the back buffer under a 140 by 105 area around the mouse is drawn on a sprite at the
// mouse and framed by a 200 by 150 outline.
void PUZZLE_PIECES_SYSTEM::PostRender() {
    VUZ::JINGFX* gfx = Gfx();
    if (state == 4 && magnifier && magnifierSprite && input && gfx) {
        float mx = 0.0f, my = 0.0f;
        input->GetMousePos(&mx, &my);
        const float w = static_cast<float>(ScreenW()), h = static_cast<float>(ScreenH());
        mx = mx < 0.0f ? 0.0f : (mx > w ? w : mx);
        my = my < 0.0f ? 0.0f : (my > h ? h : my);
        // The scene texture has the back buffer's real size; GetBackWidth()
        // would give the design size, which differs in full screen.
        const float bw = static_cast<float>(gfx->backW > 0 ? gfx->backW : 1);
        const float bh = static_cast<float>(gfx->backH > 0 ? gfx->backH : 1);
        // Maps design pixels to back-buffer texture coordinates. Example: with scaleX 2, offsetX
        // 100, backW 1800 and mouse x 400, u(330) = (660 + 100) / 1800, about 0.42.
        auto u = [&](float x) { return (x * gfx->scaleX + static_cast<float>(gfx->offsetX)) / bw; };
        auto v = [&](float y) { return (y * gfx->scaleY + static_cast<float>(gfx->offsetY)) / bh; };
        Aniso(true);
        magnifierSprite->SetTexelCoord(u(mx - 70.0f), v(my - 52.5f), u(mx + 70.0f), v(my + 52.5f));
        const int x = static_cast<int>(mx), y = static_cast<int>(my);
        magnifierSprite->SetPos(x, y);
        magnifierSprite->Render(0);
        Aniso(false);
        // The outline is kept one pixel inside the screen.
        const float l = std::max(static_cast<float>(x - 100), 1.0f);
        const float t = std::max(static_cast<float>(y - 75), 1.0f);
        const float r = std::min(static_cast<float>(x + 100), w - 1.0f);
        const float b = std::min(static_cast<float>(y + 75), h - 1.0f);
        Line(l, t, r, t, 0xFF1A4780ul);
        Line(r, t, r, b, 0xFF1A4780ul);
        Line(l, b, r, b, 0xFF1A4780ul);
        Line(l, t, l, b, 0xFF1A4780ul);
    }
    // The win dialog and the notice come after the magnifier, so they lie over it.
    if (winWave == -2 && winDialogOpened) WinDialogRender();
    NoticeRender();
}

}  // namespace GAME
