// Operations on groups and selections: picking, the drawing order, moving,
// turning, shadows, highlight, the pocket flag and the rubber band.
#include <set>

#include "board/puzzle_pieces_system.h"
#include "engine/engine_globals.h"
#include "engine/game.h"
#include "widgets/raster_tools.h"
#include "widgets/sprite.h"

namespace GAME {

// Returns 1 plus the index of the frontmost piece whose shape contains (x, y), or 0 for none. In
// border-only mode, loose inner pieces cannot be picked, and pieces with BK set can be picked only
// while the pocket is open.
int PUZZLE_PIECES_SYSTEM::WhoIn(int x, int y) {
    const bool open = PocketOpen();
    for (int i = 0; i < static_cast<int>(drawOrder.size()); ++i) {
        const PUZZLE_PIECES* p = drawOrder[static_cast<size_t>(i)];
        if (!p) continue;
        const bool pickable = (p->border || !borderOnly || p->nstr != 0) && (p->BK == 0 || open);
        if (pickable && GAMETOOLS::InsideObj(p->shape, p->GetPosX(), p->GetPosY(), x, y) == 1) return i + 1;
    }
    return 0;
}

// Moves the group's members to the front of drawOrder, where they are drawn last and on top,
// keeping the order within both parts. With lift the members start rising; without it their lift
// is zeroed. The second argument is ignored.
void PUZZLE_PIECES_SYSTEM::SwapStrDown(int group, int, bool lift) {
    std::deque<PUZZLE_PIECES*> members, others;
    for (PUZZLE_PIECES* p : drawOrder) {
        if (p && p->nstr == group) {
            if (lift) {
                p->liftDir = 1;
            } else {
                p->lift = 0.0f;
            }
            members.push_back(p);
        } else {
            others.push_back(p);
        }
    }
    members.insert(members.end(), others.begin(), others.end());
    drawOrder.swap(members);
}

void PUZZLE_PIECES_SYSTEM::SwapStrUp(int group, bool drop) {
    std::deque<PUZZLE_PIECES*> members, others;
    for (PUZZLE_PIECES* p : drawOrder) {
        if (p && p->nstr == group) {
            if (drop) p->liftDir = -1;
            members.push_back(p);
        } else {
            others.push_back(p);
        }
    }
    // Once the frame is complete it stays behind everything.
    size_t at = others.size();
    // While the frame is complete but the picture is not, the group goes in before the last
    // regFinishP entries, the frame's count. Example: with 20 others and regFinishP 8, the group
    // is inserted at 12.
    if (FrameComplete() && regF > 1 && !IsCompletedFrame(group)) {
        const size_t keep = regFinishP > 0 ? static_cast<size_t>(regFinishP) : 0;
        at = keep < at ? at - keep : 0;
    }
    others.insert(others.begin() + static_cast<std::ptrdiff_t>(at), members.begin(), members.end());
    drawOrder.swap(others);
}

// Sends a loose piece to the back, in front of the frame's regFinishP entries and of the trailing
// block of grouped pieces, and marks it to sink; returns the index after its new place. A grouped
// or missing piece stays put, and index + 1 is returned.
int PUZZLE_PIECES_SYSTEM::SwapDown(int index) {
    PUZZLE_PIECES* p = At(index);
    if (!p || p->nstr != 0) return index + 1;
    drawOrder.erase(drawOrder.begin() + index);
    int at = static_cast<int>(drawOrder.size());
    if (FrameComplete() && regF > 1) at -= regFinishP;
    if (at < 0) at = 0;
    while (at > 0 && drawOrder[static_cast<size_t>(at - 1)] && drawOrder[static_cast<size_t>(at - 1)]->nstr != 0) --at;
    drawOrder.insert(drawOrder.begin() + at, p);
    p->liftDir = -1;
    return at + 1;
}

// Selected pieces go to the front, in their previous order, and start rising.
void PUZZLE_PIECES_SYSTEM::SwapVstr() {
    std::deque<PUZZLE_PIECES*> chosen, others;
    for (PUZZLE_PIECES* p : drawOrder) {
        if (p && p->selected) {
            p->liftDir = 1;
            chosen.push_back(p);
        } else {
            others.push_back(p);
        }
    }
    chosen.insert(chosen.end(), others.begin(), others.end());
    drawOrder.swap(chosen);
}

// Selects every piece of index's group anywhere in drawOrder and returns the index past the run of
// that group starting at index, so a caller can skip the run; a missing piece returns the size.
int PUZZLE_PIECES_SYSTEM::VidelStr(int index) {
    const PUZZLE_PIECES* first = At(index);
    if (!first) return static_cast<int>(drawOrder.size());
    const int g = first->nstr;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->nstr == g) p->selected = true;
    int i = index;
    while (i < static_cast<int>(drawOrder.size()) && At(i) && At(i)->nstr == g) ++i;
    return i;
}

// Group 0 is skipped, so loose pieces are never renumbered together.
void PUZZLE_PIECES_SYSTEM::SetNewStrTo(int group, int newGroup) {
    if (group == 0) return;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->nstr == group) p->nstr = newGroup;
}

void PUZZLE_PIECES_SYSTEM::MoveStr(int group, int dx, int dy) {
    MoveStr(group, static_cast<float>(dx), static_cast<float>(dy));
}

// Group 0 and the completed frame never move here.
void PUZZLE_PIECES_SYSTEM::MoveStr(int group, float dx, float dy) {
    if (group == 0 || IsCompletedFrame(group)) return;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->nstr == group) p->Move(dx, dy);
}

// Moves every selected piece outside the completed frame. A loose, resting, unturning piece drops
// any axis of the step that would take its position within half a cell of playArea's edge.
// Example: right edge 800, cell width 60, x 765, dx 10 gives 775 > 770, so the piece moves only
// vertically. Grouped pieces are not held back.
void PUZZLE_PIECES_SYSTEM::MoveVstr(float dx, float dy) {
    for (PUZZLE_PIECES* p : drawOrder) {
        if (!p || !p->selected || IsCompletedFrame(p->nstr)) continue;
        float mx = dx, my = dy;
        if (p->nstr == 0 && p->lift == 0.0f && p->turnProgress == 0.0f) {
            const float h = static_cast<float>(p->cellSize.x / 2);
            float x = 0.0f, y = 0.0f;
            p->GetPos(&x, &y);
            if ((dx > 0.0f && x + dx > static_cast<float>(playArea.right) - h) ||
                (dx < 0.0f && x + dx < static_cast<float>(playArea.left) + h))
                mx = 0.0f;
            if ((dy > 0.0f && y + dy > static_cast<float>(playArea.bottom) - h) ||
                (dy < 0.0f && y + dy < static_cast<float>(playArea.top) + h))
                my = 0.0f;
        }
        p->Move(mx, my);
    }
}

// A selected piece moves the whole selection, a grouped one its group, and a loose one itself.
void PUZZLE_PIECES_SYSTEM::PieceMove(int index, float dx, float dy) {
    PUZZLE_PIECES* p = At(index);
    if (!p) return;
    if (p->selected) {
        MoveVstr(dx, dy);
    } else if (p->nstr != 0) {
        MoveStr(p->nstr, dx, dy);
    } else {
        p->Move(dx, dy);
    }
}

// Takes a grid index and moves just that piece.
void PUZZLE_PIECES_SYSTEM::PieceMoveRot(int gridIndex, float dx, float dy) {
    if (gridIndex < 0 || gridIndex >= static_cast<int>(grid.size()) || !grid[static_cast<size_t>(gridIndex)]) return;
    grid[static_cast<size_t>(gridIndex)]->Move(dx, dy);
}

// Members still turning are skipped.
void PUZZLE_PIECES_SYSTEM::RotStr(int group, int x, int y) {
    if (group == 0) return;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->nstr == group && p->turnProgress <= 0.0f) p->ChangeRot(static_cast<float>(x), static_cast<float>(y));
}

// A dir of 0 or more sets liftDir 1, and a negative dir sets -1. With set, lift snaps to 1 only
// for dir 1 and to 0 otherwise.
void PUZZLE_PIECES_SYSTEM::ChangeShadow(int dir, int group, bool set) {
    for (PUZZLE_PIECES* p : drawOrder) {
        if (!p || p->nstr != group) continue;
        p->liftDir = dir >= 0 ? 1 : -1;
        if (set) p->lift = dir == 1 ? 1.0f : 0.0f;
    }
}

void PUZZLE_PIECES_SYSTEM::ChangeShadowVstr(int dir) {
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->selected) p->liftDir = dir;
}

void PUZZLE_PIECES_SYSTEM::GlowNstr(int group) {
    if (group == 0) return;
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->nstr == group) p->highlight = true;
}

// Sets or clears BK on selected loose pieces. Pieces going in while the pocket is closed get a
// random position within the pocket's size less one cell width, on both axes.
void PUZZLE_PIECES_SYSTEM::VK(bool on) {
    const bool open = PocketOpen();
    const JST::iPOINT size = PocketSize();
    const int w = grid.empty() || !grid[0] ? 0 : grid[0]->cellSize.x;
    for (PUZZLE_PIECES* p : drawOrder) {
        if (!p || !p->selected || p->nstr != 0) continue;
        p->BK = on ? 1 : 0;
        if (on && !open && Game) {
            const int x = Game->Rand(0, size.x - w);
            const int y = Game->Rand(0, size.y - w);
            p->SetPos(x, y);
        }
    }
}

void PUZZLE_PIECES_SYSTEM::VKoffNSTR(int group) {
    for (PUZZLE_PIECES* p : drawOrder)
        if (p && p->nstr == group) p->BK = 0;
}

void PUZZLE_PIECES_SYSTEM::ResetBand() {
    if (selectionSprite) {
        selectionSprite->SetPos(0, 0);
        selectionSprite->SetSizePix(0, 0);
    }
}

// Starts a fresh band at the mouse with nothing selected.
void PUZZLE_PIECES_SYSTEM::SelectionStart() {
    ResetBand();
    ResetAllocation();
    held = 0;
    selecting = true;
    bandStart = bandEnd = Mouse();
    if (selectionSprite) selectionSprite->SetPos(bandStart.x, bandStart.y);
}

void PUZZLE_PIECES_SYSTEM::BandFollow(JST::iPOINT mouse) {
    bandEnd = mouse;
    // A band with zero width or height leaves the sprite as it was, while bandEnd still follows
    // the mouse.
    if (bandEnd.x == bandStart.x || bandEnd.y == bandStart.y || !selectionSprite) return;
    const int x = bandStart.x < bandEnd.x ? bandStart.x : bandEnd.x;
    const int y = bandStart.y < bandEnd.y ? bandStart.y : bandEnd.y;
    const int w = bandStart.x < bandEnd.x ? bandEnd.x - bandStart.x : bandStart.x - bandEnd.x;
    const int h = bandStart.y < bandEnd.y ? bandEnd.y - bandStart.y : bandStart.y - bandEnd.y;
    selectionSprite->SetPos(x, y);
    selectionSprite->SetSizePix(w, h);
}

// Walks drawOrder. Pieces outside the band lose their selection, and completed-frame pieces are
// left as they are. Other pieces are selected when they are unlocked, not in a closed pocket, and
// on the side being picked: pocket pieces when pocketPress is set, board pieces otherwise. A
// grouped piece selects its whole group, and the walk jumps past its run.
void PUZZLE_PIECES_SYSTEM::CheckTheSelection() {
    const bool open = PocketOpen();
    int i = 0;
    while (i < static_cast<int>(drawOrder.size())) {
        PUZZLE_PIECES* p = drawOrder[static_cast<size_t>(i)];
        if (!p) {
            ++i;
            continue;
        }
        if (!p->PieceInFrame(bandStart.x, bandStart.y, bandEnd.x, bandEnd.y)) {
            p->selected = false;
            ++i;
            continue;
        }
        if (IsCompletedFrame(p->nstr)) {
            ++i;
            continue;
        }
        const bool inClosedPocket = p->BK != 0 && !open;
        const bool sameSide = pocketPress ? p->BK != 0 : p->BK == 0;
        if (!inClosedPocket && !p->locked && sameSide) {
            if (p->nstr != 0) {
                const int next = VidelStr(i);
                // Keeps the walk moving forward even when VidelStr returns no later index.
                i = next > i ? next : i + 1;
                continue;
            }
            p->selected = true;
        }
        ++i;
    }
}

void PUZZLE_PIECES_SYSTEM::ResetAllocation() {
    for (PUZZLE_PIECES* p : drawOrder)
        if (p) p->selected = false;
}

// A group counts as one unit, and fewer than two units clear the selection. Example: one group of
// 5 alone is cleared, while one group plus one loose piece stays selected.
void PUZZLE_PIECES_SYSTEM::CheckCountAllocation() {
    int loose = 0;
    std::set<int> groups;
    for (const PUZZLE_PIECES* p : drawOrder) {
        if (!p || !p->selected) continue;
        if (p->nstr == 0) {
            ++loose;
        } else {
            groups.insert(p->nstr);
        }
    }
    if (loose + static_cast<int>(groups.size()) < 2) ResetAllocation();
}

void PUZZLE_PIECES_SYSTEM::MovePieceToFront(int index) {
    PUZZLE_PIECES* p = At(index);
    // Index 0 is already the front.
    if (!p || index == 0) return;
    drawOrder.erase(drawOrder.begin() + index);
    drawOrder.push_front(p);
}

}  // namespace GAME
