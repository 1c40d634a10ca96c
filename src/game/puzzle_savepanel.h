#pragma once
// The book's saved-games page: the current player's saved games as
// thumbnails, eight to a page; the player selects one, turns pages and
// deletes the selected one.
#include <functional>
#include <string>
#include <vector>

class FRAME;
class JBUTTONMAP4;
class BUTTONACT;

namespace GAME {
// The side ratio (shorter over longer, 0..1) of the catalogue thumbnail of a
// name, or 0 when the catalogue has none.
using SIDE_RATIO_OF = std::function<float(const std::string&)>;
}  // namespace GAME

class PUZZLE_SAVEPANEL {
public:
    PUZZLE_SAVEPANEL();
    ~PUZZLE_SAVEPANEL();
    PUZZLE_SAVEPANEL(const PUZZLE_SAVEPANEL&) = delete;
    PUZZLE_SAVEPANEL& operator=(const PUZZLE_SAVEPANEL&) = delete;

    // Adds one thumbnail per "*.pzl" file of the player folder (which ends
    // with a separator) that can be resumed; the number added. Does not
    // empty the list.
    // sideRatioOf gives the grid of a saved set-up preview, as resuming it does.
    int Fill(const char* folder, const GAME::SIDE_RATIO_OF& sideRatioOf = {});
    // Deletes every thumbnail; selection and page keep their values.
    void Clear();
    // After a refill: keeps the selection and page while they still name a
    // saved game, else selects the first saved game of the first page.
    void KeepSelectionInList();

    // Lays the page out for a design size w x h (nothing when empty).
    void SetPos(int w, int h);
    void Reset(int left, int top, int right, int bottom);
    // -1 when there is no saved game (also right after the last one was
    // deleted), else 0.
    int Update();
    void Render();
    void CheckButtons();
    // Deletes the saved game at index (-1: the selected one) from disk and
    // from the list; -1 when the list is then empty, else 0.
    int DeleteSave(int index);
    // 2 when the folder holds a "*.pzl" file, else -1.
    int HaveSaves(const char* folder);

    // The selected thumbnail, or null when there is none in the list.
    FRAME* Selected();

    int selected = 0;
    int page = 0;
    std::vector<FRAME*> saves;  // owned
    JBUTTONMAP4* next = nullptr;
    JBUTTONMAP4* prev = nullptr;
    BUTTONACT* trash = nullptr;
};

namespace GAME {

// Appends one thumbnail per saved game of the folder that can be resumed to
// the list, in the listing's order; the number added. Unreadable files, and
// games that resuming would refuse (a pack or picture that is gone, an
// impossible grid), are skipped and left on disk, each told once on standard
// error. A saved set-up preview (no
// pieces) shows the grid its resume will cut: `Min` on the shorter side and
// the longer side from the catalogue thumbnail's side ratio.
int FillFramesFromSaves(const char* folder, std::vector<FRAME*>& list, const SIDE_RATIO_OF& sideRatioOf = {});

}  // namespace GAME
