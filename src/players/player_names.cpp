#include "players/player_names.h"

#include "engine/safe_names.h"

namespace GAME {

bool IsUsablePlayerName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name == VUZ::kUserFolderLockName) return false;
    // The explicit length 3 keeps the NUL in the search set, which a plain literal would end at.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace GAME
