#pragma once
// What the play and change buttons of the main menu start: the selected
// thumbnail of the page the book shows.
#include <string>
#include <vector>

class FRAME;
class FRAME_CHOISE_GROUP;
class PUZZLE_SAVEPANEL;

namespace GAME {

struct PUZZLE_START {
    enum KIND { NONE = 0, NEW_GAME = 1, SAVED_GAME = 2 };
    KIND kind = NONE;
    FRAME* frame = nullptr;  // the thumbnail (not owned)
    std::string picture;     // adrFm
    std::string thumbnail;   // adrSm
    std::string savePath;    // SAVED_GAME: the file to resume
    int cols = 0, rows = 0, min = 0;
    float aspect = 1.0f;
    bool rot = false;
};

// The puzzle to start from book page `page`: a page above the pack count is
// the saved-games page (its selected saved game), a pack page gives its
// group's selected thumbnail. Selections beyond their list are brought into
// it first. NONE when there are no packs, or nothing to start.
PUZZLE_START ChoosePuzzleStart(const std::vector<FRAME_CHOISE_GROUP*>& groups, int page,
                               PUZZLE_SAVEPANEL* saves);

// The same for the change button: only a pack page sets a puzzle up.
PUZZLE_START ChoosePuzzleSetUp(const std::vector<FRAME_CHOISE_GROUP*>& groups, int page);

}  // namespace GAME
