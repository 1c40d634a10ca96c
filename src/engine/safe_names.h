#pragma once
#include <string>

namespace VUZ {

// In the per-user game folder: the file the running copy of the game holds
// locked. It is the game's own; no player folder takes its name.
inline constexpr const char* kUserFolderLockName = ".lock";

// A company or product name becomes a folder name: it must be one plain path
// component (non-empty, no '/', '\', NUL or control character, not "." or
// ".."), otherwise the fallback is used.
std::string SafeFolderName(const char* name, const char* fallback);

// Whether a file named by the edition may be opened at exit: a relative path
// without "..", naming an existing regular file inside the folder dir.
bool IsSafeExitTarget(const std::string& name, const std::string& dir);

}  // namespace VUZ
