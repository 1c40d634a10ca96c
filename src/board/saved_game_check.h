#pragma once
// Whether a saved game can be resumed, worked out from the file and its
// picture's size before anything is cut. Resuming refuses a game for these
// reasons, and the saved-games page leaves out a game that resuming would
// refuse, so that every game it lists can be played.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <pugixml.hpp>

namespace GAME {

// The side ratio (shorter over longer, 0..1) of the catalogue thumbnail of a
// name, or 0 when the catalogue has none.
using THUMBNAIL_SIDE_RATIO = std::function<float(const std::string& thumbnail)>;

// What resuming a saved game cuts, as its root element gives it.
struct SAVED_GAME_PLAN {
    int min = 0;             // pieces on the shorter side
    int distortPercent = 0;  // 0..100
    int typeBorder = 0;
    bool rotation = false;
    std::string picture;     // ImgAdr
    std::string thumbnail;   // ImgSmAdr
    const char* pack = nullptr;  // the configured pack it names
    int elements = 0;        // piece elements
    float ratio = 0.0f;      // the grid's shorter side over its longer side
};

// The grid the cut makes of a w x h picture, in wide arithmetic so that
// absurd options cannot overflow before they are refused.
struct SAVED_GAME_GRID {
    int cols = 0, rows = 0;
    int cellW = 0, cellH = 0;
};

// Reads the plan from a saved game's root element. False when the file alone
// shows that it cannot be resumed; `why` then says so in a few words.
bool PlanSavedGame(pugi::xml_node root, const THUMBNAIL_SIDE_RATIO& sideRatioOf, SAVED_GAME_PLAN& plan,
                   std::string& why);

SAVED_GAME_GRID PlannedGrid(const SAVED_GAME_PLAN& plan, int w, int h);

// False when the plan cut from a w x h picture cannot be played: cells under
// 10 pixels, or more piece elements than the grid has pieces.
bool PlanFitsPicture(const SAVED_GAME_PLAN& plan, int w, int h, std::string& why);

// True when every piece of a grid of `pieces` is in the file and all of them
// hold together as one group once loaded (same group, same turn): a game
// that is already solved.
bool PiecesFormOneUnit(pugi::xml_node root, bool rotation, int pieces);

// The size of a picture in a pack, read from the picture's header (the
// pixels are not decoded). Only the entry's first bytes are read when they
// hold the header, so damage further into the entry is not seen here. False
// when the pack or the picture cannot be read; `why` then says which.
bool PackedPictureSize(const char* pack, const std::string& picture, int& w, int& h, std::string& why);

// PackedPictureSize with its answers kept: many saved games may share a
// picture, whose pack is then read once.
class PACKED_PICTURE_SIZES {
public:
    bool Find(const char* pack, const std::string& picture, int& w, int& h, std::string& why);

private:
    struct FOUND {
        bool ok = false;
        int w = 0, h = 0;
        std::string why;
    };
    std::map<std::pair<std::string, std::string>, FOUND> found_;
};

// Everything above, in the order resuming meets it. False with `why` when
// resuming the game would be refused.
bool SavedGameResumable(pugi::xml_node root, const THUMBNAIL_SIDE_RATIO& sideRatioOf, PACKED_PICTURE_SIZES& sizes,
                        std::string& why);

}  // namespace GAME
