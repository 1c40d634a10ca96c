/*
 * Collects the profile's listed names, skipping null ones, and hands them with the profile's
 * per-player score lookup to the general FillLiderBoard.
 */
#include "players/lider_board_fill.h"

#include <string>
#include <vector>

#include "engine/name_list.h"
#include "players/lider_board.h"
#include "players/profile.h"

namespace GAME {

void FillLiderBoard(LIDER_BOARD& board, PROFILE& profile) {
    std::vector<std::string> names;
    for (const VUZ::JINVECPTR<char*>* node = profile.GetNames(); node; node = node->next)
        if (node->name) names.emplace_back(node->name);
    FillLiderBoard(board, names, [&profile](const std::string& name) { return profile.GetScore4Player(name.c_str()); });
}

}  // namespace GAME
