#pragma once
// Player names become folder names inside the per-user game folder and the
// content of "LC.pzl".
#include <string>

namespace GAME {

// A name can stand as a player folder: one plain path component, that is not
// empty, holds no '/', '\\' or NUL, and is not "." or "..", nor the name of
// the game folder's lock file. Every other byte, a trailing line break
// included, is part of the name.
bool IsUsablePlayerName(const std::string& name);

}  // namespace GAME
