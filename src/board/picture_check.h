#pragma once
// Before a puzzle is cut: is its picture there? A picture that cannot be read
// would give a board of blank pieces, and a saved game of it that the game
// refuses to resume.
#include <string>

namespace platform {
struct Image;
}

namespace GAME {

// Whether the picture `name` can be read from the selected pack (VUZ::ifile's
// selection) and decoded whole as an image. When not, `why` says so in a few
// words for a trace, and standard error names the pack, what is wrong and
// `instead` (once per pack and problem for the run; nothing when `instead` is
// null: the caller tells it in its own words). When it can, the decoded
// picture goes to `decoded` (if given), for the board to use as it is.
bool PictureReadable(const std::string& name, const char* instead, std::string* why = nullptr,
                     platform::Image* decoded = nullptr);

}  // namespace GAME
