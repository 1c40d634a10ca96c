// The board's calls into the pocket, the little preview frame, the score
// counter, the connection effects, the level-complete dialog, the notice for a
// game saved in another video mode and the play panel. Each is one small
// member here; those parts are not part of the game yet, so every link answers
// as if its part were absent: there is no pocket (nothing is ever in it, the
// mouse is never over it), no little frame, no counter, no dialog and no
// notice. Nothing here pretends that a missing part did its work.
#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "widgets/particles.h"

namespace GAME {

// --- Pocket -------------------------------------------------------------------
int PUZZLE_PIECES_SYSTEM::PocketUpdate() { return 0; }
bool PUZZLE_PIECES_SYSTEM::MouseInPocket() { return false; }
bool PUZZLE_PIECES_SYSTEM::PocketOpen() const { return false; }
bool PUZZLE_PIECES_SYSTEM::PocketSliding() const { return false; }
JST::iPOINT PUZZLE_PIECES_SYSTEM::PocketSize() const { return JST::iPOINT(0, 0); }
JST::fPOINT PUZZLE_PIECES_SYSTEM::PocketShift() const { return JST::fPOINT(0.0f, 0.0f); }
void PUZZLE_PIECES_SYSTEM::PocketRender() {}
void PUZZLE_PIECES_SYSTEM::PocketRenderButton() {}
void PUZZLE_PIECES_SYSTEM::PocketClose() {}

// --- Little frame ---------------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::CreateLitleFrame(int, int) {}
int PUZZLE_PIECES_SYSTEM::LitleFrameUpdate() { return 0; }
void PUZZLE_PIECES_SYSTEM::LitleFrameSetSize(int) {}
void PUZZLE_PIECES_SYSTEM::LitleFrameMove(int, int) {}
bool PUZZLE_PIECES_SYSTEM::LitleFramePlace(float*, float*, float*) { return false; }
void PUZZLE_PIECES_SYSTEM::LitleFrameRenderButtons() {}

// --- Score counter ----------------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::ScoreCounterSet(int) {}
void PUZZLE_PIECES_SYSTEM::ScoreCounterUpdate() {}
void PUZZLE_PIECES_SYSTEM::ScoreCounterRender(int, int) {}

// --- Effects ------------------------------------------------------------------------
// The burst of the connection; the floating text with the points and the
// sparkle that flies to the score panel join it with the effects.
void PUZZLE_PIECES_SYSTEM::eCreateGlue(int x, int y, const char*) {
    if (partGlue) partGlue->ShootAt(300, x, y);
}

// --- Level-complete dialog -------------------------------------------------------------
// Until the dialog exists the solved board waits (Update keeps reporting 1).
void PUZZLE_PIECES_SYSTEM::OpenWinDialog() {}
int PUZZLE_PIECES_SYSTEM::WinDialogUpdate() { return 0; }
void PUZZLE_PIECES_SYSTEM::WinDialogRender() {}

// --- Notice for another video mode --------------------------------------------------------
int PUZZLE_PIECES_SYSTEM::NoticeUpdate() { return kNoNotice; }
void PUZZLE_PIECES_SYSTEM::NoticeClose() {}
void PUZZLE_PIECES_SYSTEM::NoticeRender() {}

// --- Play panel ---------------------------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::ReleaseBorderButton() {}

// --- Making and freeing the tools ---------------------------------------------------------
void PUZZLE_PIECES_SYSTEM::CreateTools() {}
void PUZZLE_PIECES_SYSTEM::DeleteTools() {}

}  // namespace GAME
