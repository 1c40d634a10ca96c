#pragma once
// One clickable thumbnail of the book: a catalogue puzzle or a saved game.
#include <functional>
#include <string>
#include <vector>

#include "engine/points.h"
#include "game/frame_grid.h"
#include "widgets/button.h"

class FRAME_INFO;
class JBUTTONMAP4;

class FRAME : public JBUTTON {
public:
    // Loads the thumbnail through the pack selected at that moment, tilts it
    // by a random angle within C_BOOKMAXFRAMEROTATION and works out its grid
    // from the wished piece count (sInitInfo).
    FRAME(const std::string& picture, const std::string& thumbnail, int pieces, bool rot);
    ~FRAME() override;

    // JBUTTON's reading: 1 on a left press over it, 2 on a right press.
    int Update(int, float) override;
    int Render(int) override;

    // Grid, piece count, aspect and pieces on the shorter side from the
    // thumbnail's size and the wished count.
    void sInitInfo();
    // Sets the grid directly (a saved game knows its grid).
    void SetGrid(const GAME::FRAME_GRID& grid);
    // Draws the badge.
    void RenderHint(bool selected);

    std::string picture;    // adrFm
    std::string thumbnail;  // adrSm
    std::string savePath;   // the saved game's file; empty for catalogue thumbnails
    JST::iPOINT point{0, 0};  // written by the saved-games page, read by nothing
    int Min = 0;            // pieces on the shorter side
    int count = 0;          // wished count, then columns x rows
    float aspect = 1.0f;
    int cols = 0, rows = 0;
    bool rot = false;
    FRAME_INFO* info = nullptr;  // owned
    int screenMode = 0;
};

namespace GAME {

// Lays thumbnails out page by page, eight slots to a page (4 columns x 2
// rows, zigzag), inside the box left, top, right, bottom.
void LayoutFramePages(const std::vector<FRAME*>& frames, int left, int top, int right, int bottom);

// Draws the thumbnails of one page with anisotropic filtering on: the shadow
// under the selected one, the white plate under each, the thumbnail and its
// badge. `more` (the page's buttons and label) is drawn next, still filtered;
// then filtering goes off and the shared sprites' tilt back to 0.
void RenderFramePage(const std::vector<FRAME*>& frames, int page, int selected,
                     const std::function<void()>& more = nullptr);

// Polls the thumbnails of one page in order and stops at the first that
// reports a press (left or right): its index, else -1.
int PollFramePage(const std::vector<FRAME*>& frames, int page);

// Polls every thumbnail of one page; the index of the last that reports a
// press, else -1.
int PollWholeFramePage(const std::vector<FRAME*>& frames, int page);

inline constexpr int kFramesPerPage = 8;

// The box the thumbnails of a book page fill in a w x h screen: the book's
// page area (BOOKOPTSIZE*) less `inset` at the sides and 40 px at the top and
// the bottom.
struct FRAME_PAGE_BOX {
    int left = 0, top = 0, right = 0, bottom = 0;
};
FRAME_PAGE_BOX FramePageBox(int w, int h, int inset);

// Enables the previous-page button past the first page and the next-page
// button before the last, when the thumbnails fill more than one page; both
// off otherwise.
void ActivatePageButtons(JBUTTONMAP4& prev, JBUTTONMAP4& next, int frameCount, int page);

// Polls the next-page, then the previous-page button: an enabled one that
// reports a press turns the page, selects its first thumbnail and updates both
// buttons.
void TurnFramePage(JBUTTONMAP4& prev, JBUTTONMAP4& next, int frameCount, int& page, int& selected);

}  // namespace GAME
