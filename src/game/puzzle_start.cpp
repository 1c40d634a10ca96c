/*
 * Turns the book page shown into the puzzle to start. A page above the pack count takes the
 * saved-games panel's selection as a saved game, and a pack page takes its group's selected frame
 * as a new game. FromFrame then copies that frame's picture, thumbnail, save path, grid, rotation
 * and aspect into the result.
 */
#include "game/puzzle_start.h"

#include "game/frame.h"
#include "game/frame_choise_group.h"
#include "game/puzzle_catalogue.h"
#include "game/puzzle_savepanel.h"

namespace GAME {

namespace {

PUZZLE_START FromFrame(FRAME* f, PUZZLE_START::KIND kind) {
    PUZZLE_START s;
    if (!f) return s;
    s.kind = kind;
    s.frame = f;
    s.picture = f->picture;
    s.thumbnail = f->thumbnail;
    s.savePath = f->savePath;
    s.cols = f->cols;
    s.rows = f->rows;
    s.min = f->Min;
    s.aspect = f->aspect;
    s.rot = f->rot;
    return s;
}

// Pages count from 1, so page 1 is groups[0]. A page outside 1..groups.size(), or a null group,
// gives nullptr, which FromFrame turns into a NONE result.
FRAME* PackSelection(const std::vector<FRAME_CHOISE_GROUP*>& groups, int page) {
    if (page < 1 || page > static_cast<int>(groups.size())) return nullptr;
    FRAME_CHOISE_GROUP* g = groups[static_cast<size_t>(page - 1)];
    return g ? g->Selected() : nullptr;
}

}  // namespace

PUZZLE_START ChoosePuzzleStart(const std::vector<FRAME_CHOISE_GROUP*>& groups, int page,
                               PUZZLE_SAVEPANEL* saves) {
    if (groups.empty()) return {};
    if (page > PUZZLE_PACK_COUNT) {
        return FromFrame(saves ? saves->Selected() : nullptr, PUZZLE_START::SAVED_GAME);
    }
    return FromFrame(PackSelection(groups, page), PUZZLE_START::NEW_GAME);
}

PUZZLE_START ChoosePuzzleSetUp(const std::vector<FRAME_CHOISE_GROUP*>& groups, int page) {
    if (groups.empty() || page == kSavedGamesPage) return {};
    return FromFrame(PackSelection(groups, page), PUZZLE_START::NEW_GAME);
}

}  // namespace GAME
