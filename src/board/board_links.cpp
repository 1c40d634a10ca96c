// The board's calls into the pocket, the little preview frame, the score
// counter, the level-complete dialog, the notice for a game saved in another
// video mode and the play panel. Each is one small member here, so a test
// board can stand in for any of them.
#include <cstdio>

#include "board/board_shared.h"
#include "board/fluing_frame.h"
#include "board/puzzle_message_resolution.h"
#include "board/puzzle_pieces_system.h"
#include "board/puzzle_pocket.h"
#include "board/puzzle_score.h"
#include "board/win_dialog.h"
#include "config/resource_values.h"
#include "engine/file_system.h"
#include "widgets/button_map4.h"

namespace GAME {

// --- Pocket -------------------------------------------------------------------
int PUZZLE_PIECES_SYSTEM::PocketUpdate() { return pocket ? pocket->Update() : 0; }
// Each pocket call gives a neutral answer (false, zero, or no action) when there is no pocket.
bool PUZZLE_PIECES_SYSTEM::MouseInPocket() { return pocket && pocket->MouseInPocket(); }
bool PUZZLE_PIECES_SYSTEM::PocketOpen() const { return pocket && pocket->IsOpen(); }
bool PUZZLE_PIECES_SYSTEM::PocketSliding() const { return pocket && pocket->IsSliding(); }
// Routin uses this to keep pocketed pieces inside, and LeftRelease uses it to drop a piece at
// random into a closed pocket.
JST::iPOINT PUZZLE_PIECES_SYSTEM::PocketSize() const {
    return pocket ? JST::iPOINT(pocket->width, pocket->height) : JST::iPOINT(0, 0);
}
// The pocket's position minus its inner size. Routin adds this to a pocketed piece's position so
// hint particles appear where the piece is drawn.
JST::fPOINT PUZZLE_PIECES_SYSTEM::PocketShift() const {
    if (!pocket) return JST::fPOINT(0.0f, 0.0f);
    return JST::fPOINT(pocket->x - static_cast<float>(pocket->innerW), pocket->y - static_cast<float>(pocket->innerH));
}
void PUZZLE_PIECES_SYSTEM::PocketRender() {
    if (pocket) pocket->Render();
}
void PUZZLE_PIECES_SYSTEM::PocketRenderButton() {
    if (pocket) pocket->RenderButton();
}
void PUZZLE_PIECES_SYSTEM::PocketClose() {
    if (pocket) pocket->Close();
}

// --- Little frame ---------------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::CreateLitleFrame(int w, int h) {
    // Any previous frame is freed first. The level pack is selected only while the frame is built
    // and cleared afterwards.
    delete litleFrame;
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_LEVEL);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_LEVEL);
    litleFrame = new FLUING_FRAME(w, h);
    // Placed 150 pixels in from the right edge and 50 down, at size 2.
    litleFrame->SetPos(ScreenW() - 150, 50);
    litleFrame->SetSize(2);
    VUZ::ifile.ZipClearSelection();
}
// Returns 0 when there is no frame. PlayerActivity reads 1–3 as a size, 4 as a drag, 5 as a close
// and -3 as a consumed press.
int PUZZLE_PIECES_SYSTEM::LitleFrameUpdate() { return litleFrame ? litleFrame->Update(0, 0.0f) : 0; }
void PUZZLE_PIECES_SYSTEM::LitleFrameSetSize(int zoom) {
    if (litleFrame) litleFrame->SetSize(zoom);
}
void PUZZLE_PIECES_SYSTEM::LitleFrameMove(int dx, int dy) {
    if (litleFrame) litleFrame->Move(dx, dy);
}
// Each output pointer may be null and is then skipped. With no frame the outputs stay untouched
// and false is returned.
bool PUZZLE_PIECES_SYSTEM::LitleFramePlace(float* x, float* y, float* zoom) {
    if (!litleFrame) return false;
    litleFrame->Repos();
    if (x) *x = litleFrame->pos.x;
    if (y) *y = litleFrame->pos.y;
    if (zoom) *zoom = litleFrame->zoom;
    return true;
}
void PUZZLE_PIECES_SYSTEM::LitleFrameRenderButtons() {
    if (litleFrame) litleFrame->Render(0);
}

// --- Score counter ----------------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::ScoreCounterSet(int score) {
    if (scoreCounter) scoreCounter->SetScore(score);
}
void PUZZLE_PIECES_SYSTEM::ScoreCounterUpdate() {
    if (scoreCounter) scoreCounter->Update();
}
void PUZZLE_PIECES_SYSTEM::ScoreCounterRender(int x, int y) {
    if (scoreCounter) scoreCounter->Render(x, y);
}

// --- Level-complete dialog -------------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::OpenWinDialog() {
    // The same pack selection pattern as the little frame, here with the GUI pack.
    delete winDialog;
    VUZ::ifile.ZipSetCurrentPack(C_NAME_PACK_GUI);
    VUZ::ifile.ZipSetCurrentPass(C_PAS_GUI);
    winDialog = new JDIALOGWIN(chSTBACK, "", boardShared.comix, new REG(winRecord), 25, 10, 10, 50);
    VUZ::ifile.ZipClearSelection();
}
int PUZZLE_PIECES_SYSTEM::WinDialogUpdate() { return winDialog ? winDialog->Update(0, 0.0f) : 0; }
void PUZZLE_PIECES_SYSTEM::WinDialogRender() {
    if (winDialog) winDialog->Render(0);
}

// --- Notice for another video mode --------------------------------------------------------
int PUZZLE_PIECES_SYSTEM::NoticeUpdate() { return resNotice ? resNotice->Update() : kNoNotice; }
void PUZZLE_PIECES_SYSTEM::NoticeClose() {
    // The pointer is cleared after deletion, so NoticeUpdate and NoticeRender see no notice
    // afterwards.
    delete resNotice;
    resNotice = nullptr;
}
void PUZZLE_PIECES_SYSTEM::NoticeRender() {
    if (resNotice) resNotice->Render();
}

// --- Play panel ---------------------------------------------------------------------------
// The play panel hooks in here once it exists; a board without one has no
// button to release.
void PUZZLE_PIECES_SYSTEM::ReleaseBorderButton() {}

// --- Making and freeing the tools ---------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::CreateTools() {
    // Only the score counter and pocket are made here. The little frame, win dialog and notice are
    // made on demand by their own members.
    scoreCounter = new PUZZLE_SCORE(boardShared.big);
    scoreCounter->SetSize(1.0f);
    scoreCounter->SetColor(static_cast<int>(0xFFD53E07u));
    pocket = new PUZZLE_POCKET();
}

// Every tool pointer is deleted and then nulled, so a second call, or any wrapper call after it,
// does nothing.
void PUZZLE_PIECES_SYSTEM::DeleteTools() {
    delete litleFrame;
    litleFrame = nullptr;
    delete scoreCounter;
    scoreCounter = nullptr;
    delete pocket;
    pocket = nullptr;
    delete winDialog;
    winDialog = nullptr;
    delete resNotice;
    resNotice = nullptr;
}

}  // namespace GAME
