#pragma once
// Whether the game's writes cleaned up after themselves: a file is written
// under a temporary name (".tmp") and renamed into place, or the temporary
// is removed when the write fails.
#include <filesystem>
#include <vector>

namespace testsupport {

// The temporary files (".tmp") anywhere below folder; none when every write
// left nothing behind.
std::vector<std::filesystem::path> TemporaryFilesLeft(const std::filesystem::path& folder);

}  // namespace testsupport
