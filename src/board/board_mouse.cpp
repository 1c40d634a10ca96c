// The board's mouse play of one frame: the little frame, turning with the
// right button, picking, dragging and dropping with the left one, the rubber
// band, and the hover highlight.
#include "board/board_shared.h"
#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "engine/input_state.h"

namespace GAME {

// Handles one frame's mouse input in priority order: the little frame, a right press, then the
// left button state from Lkm. A value of 1 is a press, 2 or more is held, -1 is a release and 0 is
// up. The result is one of the k codes for the caller.
int PUZZLE_PIECES_SYSTEM::PlayerActivity() {
    if (!input) return kNothing;
    const JST::iPOINT mouse = Mouse();

    // 1. The little frame takes the mouse first.
    if (fly && held == 0 && !selecting && !MouseInPocket()) {
        const int r = LitleFrameUpdate();
        if (r >= 1 && r <= 3) {
            LitleFrameSetSize(r);
            return kNothing;
        }
        // The frame follows the mouse by the offset since the last reading.
        if (r == 4) {
            int dx = 0, dy = 0;
            input->GetMouseOffset(&dx, &dy);
            LitleFrameMove(dx, dy);
            return kNothing;
        }
        if (r == 5) {
            bShowLitleFrame();
            return kLitleFrameClosed;
        }
        // -3 ends the frame's input here. Any other result falls through to the pieces.
        if (r == -3) return kNothing;
    }

    // 2. Right press: a quarter turn.
    if (input->Rkm() == 1 && !selecting) {
        const int r = RightPress(mouse);
        // -1 means the right press took nothing or kept the hint, so left-button handling still
        // runs this frame.
        if (r != -1) return r;
    }

    const int left = input->Lkm();
    if (left == 1) return LeftPress(mouse);
    if (left >= 2) {
        if (held != 0) {
            // held is a drawOrder index plus one, and 0 means nothing is held.
            PUZZLE_PIECES* p = At(held - 1);
            if (!p) {
                held = 0;
                return kNothing;
            }
            // The offset is taken from the last frame's mouse, and lastMouse is updated below, so
            // each move is only this frame's step.
            const int dx = mouse.x - lastMouse.x, dy = mouse.y - lastMouse.y;
            // A grouped piece makes its whole group glow; a loose one lights alone.
            if (p->nstr != 0) {
                GlowNstr(p->nstr);
            } else {
                p->highlight = true;
            }
            PieceMove(held - 1, static_cast<float>(dx), static_cast<float>(dy));
            lastMouse = mouse;
            return kNothing;
        }
        if (selecting) BandFollow(mouse);
        return kNothing;
    }
    if (left == -1) return LeftRelease(mouse);
    if (left == 0) Hover(mouse);
    return kNothing;
}

// -1: the press took nothing and the frame goes on.
int PUZZLE_PIECES_SYSTEM::RightPress(JST::iPOINT mouse) {
    // With the magnifier on, a right press only turns it off and drops anything held.
    if (magnifier) {
        magnifier = false;
        held = 0;
        return kMagnifierOff;
    }
    if (!rt) {
        PlaySound(boardShared.eElRotationWrong);
        return kNothing;
    }
    // A held piece turns even when the pointer is over another piece.
    const int pick = held != 0 ? held : WhoIn(mouse.x, mouse.y);
    PUZZLE_PIECES* p = At(pick - 1);
    if (!p) {
        if (hintOn) {
            HelpOff();
            return kHintEnded;
        }
        return -1;
    }
    const float mx = static_cast<float>(mouse.x), my = static_cast<float>(mouse.y);
    // Pocket pieces cannot turn while the pocket is closed.
    if (p->BK && !PocketOpen()) {
        PlaySound(boardShared.eElRotationWrong);
        return kNothing;
    }
    // Every selected piece that is not already turning turns around the mouse point.
    if (p->selected) {
        PlaySound(boardShared.eElRotation);
        for (PUZZLE_PIECES* s : drawOrder)
            if (s && s->selected && s->turnProgress <= 0.0f) s->ChangeRot(mx, my);
    } else if (p->nstr != 0) {
        // A group that is the completed frame refuses to turn.
        if (IsCompletedFrame(p->nstr)) {
            PlaySound(boardShared.eElRotationWrong);
            return kNothing;
        }
        PlaySound(boardShared.eElRotation);
        RotStr(p->nstr, mouse.x, mouse.y);
    } else {
        // A loose pocket piece turns only with the mouse inside the pocket.
        if (p->BK && !MouseInPocket()) {
            PlaySound(boardShared.eElRotationWrong);
            return kNothing;
        }
        if (p->turnProgress <= 0.0f) {
            PlaySound(boardShared.eElRotation);
            p->ChangeRot(mx, my);
        }
    }
    // Turning any piece other than a hint piece ends the hint.
    if (!IsHintPiece(p)) {
        HelpOff();
        return kHintEnded;
    }
    // Turning a hint piece keeps the hint, and the rest of the frame's mouse
    // play goes on.
    return -1;
}

int PUZZLE_PIECES_SYSTEM::LeftPress(JST::iPOINT mouse) {
    selecting = false;
    if (magnifier) {
        magnifier = false;
        return kMagnifierOff;
    }
    // Remembered for the release and hover checks that follow.
    pocketPress = MouseInPocket();
    lastMouse = mouse;
    held = WhoIn(mouse.x, mouse.y);
    PUZZLE_PIECES* p = At(held - 1);
    if (!p) {
        held = 0;
        // A press on empty space starts the rubber band, except inside a closed pocket.
        if (!pocketPress || PocketOpen()) SelectionStart();
        return kNothing;
    }
    // With the help pop-up due, the press is spent on it.
    if (settings && settings->ShowHelp && faqClosed) {
        // The press only calls the help pop-up: nothing is picked.
        held = 0;
        return kHelpPending;
    }

    const bool open = PocketOpen();
    // Pocket pieces under a closed pocket, and locked pieces, start a band instead of being
    // picked.
    if ((p->BK && !open) || p->locked) {
        held = 0;
        SelectionStart();
        return kNothing;
    }
    if (p->selected) {
        if (p->BK && !pocketPress) {
            held = 0;
            SelectionStart();
            return kNothing;
        }
        SwapVstr();
        PlaySound(boardShared.eElPickUp);
        if (open) VK(true);
    } else if (p->nstr != 0) {
        if (IsCompletedFrame(p->nstr) || (p->BK && !pocketPress)) {
            held = 0;
            SelectionStart();
            return kNothing;
        }
        GlowNstr(p->nstr);
        SwapStrDown(p->nstr, held - 1, true);
        PlaySound(boardShared.eElPickUp);
    } else {
        if (p->BK && !pocketPress) {
            held = 0;
            SelectionStart();
            return kNothing;
        }
        // The piece moves to drawOrder index 0, hence held = 1 below. If the hint ends, held stays
        // 1 for the drag.
        MovePieceToFront(held - 1);
        p->liftDir = 1;
        p->highlight = true;
        // A piece picked while the pocket is open is treated as a pocket piece until it is
        // dropped.
        if (open) p->BK = 1;
        PlaySound(boardShared.eElPickUp);
        held = 1;
        if (hintOn && !IsHintPiece(p)) {
            HelpOff();
            return kHintEnded;
        }
        ResetAllocation();
    }
    // The raised piece is now the topmost under the mouse.
    held = WhoIn(mouse.x, mouse.y);
    return kNothing;
}

// Ends a drag or band at the current mouse point outside the normal button reading. It does
// nothing when neither is active.
int PUZZLE_PIECES_SYSTEM::EndPress() {
    if (held == 0 && !selecting) return kNothing;
    return LeftRelease(Mouse());
}

int PUZZLE_PIECES_SYSTEM::LeftRelease(JST::iPOINT mouse) {
    (void)mouse;
    // Ending a band only clears it and recounts the selection; no piece is dropped.
    if (selecting) {
        ResetBand();
        bandStart = bandEnd = JST::iPOINT(0, 0);
        selecting = false;
        CheckCountAllocation();
        return kNothing;
    }
    if (held == 0) return kNothing;
    PUZZLE_PIECES* p = At(held - 1);
    if (!p) {
        held = 0;
        return kNothing;
    }
    PlaySound(boardShared.eElPut);
    ResetBand();
    bandStart = bandEnd = JST::iPOINT(0, 0);

    const bool inPocket = MouseInPocket();
    bool fixed = false;
    // Fast collecting is tried before the drop itself, and never over the pocket; its result is
    // used after the branches.
    if (settings && settings->FastCollector && !inPocket) fixed = TestFastCollector(held - 1);

    if (p->selected) {
        ChangeShadowVstr(-1);
        // Selected pieces dropped on the pocket go into it, and the hint ends.
        if (inPocket) {
            VK(true);
            HelpOff();
            ResetAllocation();
            held = 0;
            return kHintEnded;
        }
        VK(false);
    } else if (p->nstr != 0) {
        if (IsCompletedFrame(p->nstr)) {
            held = 0;
            return kNothing;
        }
        // Routin watches dropGroup until one of its pieces has lift 0, then moves the group with
        // SwapStrUp and resets dropGroup to -1.
        dropGroup = p->nstr;
        SwapStrDown(dropGroup, held - 1, true);
        ChangeShadow(-1, dropGroup, false);
        GlueNstr(held - 1);
        if (PUZZLE_PIECES* front = At(0)) GlowNstr(front->nstr);
    } else {
        // The piece leaves the pocket state and starts lowering.
        p->BK = 0;
        p->liftDir = -1;
        p->highlight = true;
        bool connected = false;
        // Banzai runs again for as long as it reports true, so one drop can make several joins in
        // a row. After each join the piece at held-1 is looked up afresh.
        while (Banzai(held - 1)) {
            connected = true;
            PUZZLE_PIECES* q = At(held - 1);
            if (q && q->BK) VKoffNSTR(q->nstr);
        }
        if (connected) {
            held = 0;
            HelpOff();
            return kHintEnded;
        }
        // A loose piece dropped over the pocket becomes a pocket piece. If the pocket is closed,
        // it gets a random spot within the pocket size less one cell width on each axis.
        if (inPocket) {
            HelpOff();
            p->BK = 1;
            if (!PocketOpen() && Game) {
                const JST::iPOINT size = PocketSize();
                const int w = p->cellSize.x;
                const int x = Game->Rand(0, size.x - w);
                const int y = Game->Rand(0, size.y - w);
                p->SetPos(x, y);
            }
            held = 0;
            return kHintEnded;
        }
    }
    // A fast-collected loose or grouped piece is sent down in the drawing order.
    if (fixed && !p->selected) SwapDown(held - 1);
    held = 0;
    return kNothing;
}

// Routin clears every highlight each frame, so hovering must set it again every frame.
void PUZZLE_PIECES_SYSTEM::Hover(JST::iPOINT mouse) {
    if (magnifier) return;
    pocketPress = MouseInPocket();
    // Nothing lies under a pointer outside the window.
    if (!input->IsMouseInWindow()) return;
    PUZZLE_PIECES* p = At(WhoIn(mouse.x, mouse.y) - 1);
    if (!p) return;
    if (p->BK && !PocketOpen()) return;
    if (p->nstr != 0) {
        // A group glows unless it is the completed frame or is already glowing. From the pocket,
        // only a pocket group glows.
        if (!IsCompletedFrame(p->nstr) && p->nstr != glowGroup && (!pocketPress || p->BK)) GlowNstr(p->nstr);
    } else if (!pocketPress || (p->BK && !PocketSliding())) {
        p->highlight = true;
    }
}

}  // namespace GAME
